/*
 * Paints framed boxes into the screen's cells, shadow first and frame after, so the box repaints
 * every shadowed cell it overlaps.
 */
#include "tui/box.h"

namespace lumeck::tui {

FrameSet FrameFor(int style) {
  switch (style) {
    case 1:
    case 5:
      return {218, 196, 191, 179, 192, 217};
    case 2:
    case 6:
      return {201, 205, 187, 186, 200, 188};
    case 3:
    case 7:
      return {214, 196, 183, 186, 211, 189};
    case 4:
    case 8:
      return {213, 205, 184, 179, 212, 190};
    default:
      return {' ', ' ', ' ', ' ', ' ', ' '};
  }
}

void BoxDrawer(Screen& screen, const BoxOptions& box) {
  const int top = box.Top, left = box.Left, bottom = box.Bottom, right = box.Right;
  const int boxAttribute = box.BoxAttribute;
  const FrameSet f = FrameFor(box.Style);
  // The shadow area is the box moved one row down and two columns right. AND 248 drops the low
  // three foreground bits, so 0x1F darkens to 0x18.
  for (int r = top + 1; r <= bottom + 1; ++r)
    for (int c = left + 2; c <= right + 2; ++c)
      if (Screen::OnScreen(r, c)) screen.SetCellAttribute(r, c, box.ShadowAttribute & 248);

  auto row = [&](int r, std::uint8_t first, std::uint8_t middle, std::uint8_t last) {
    screen.PutCell(r, left, first, boxAttribute);
    for (int c = left + 1; c <= right - 1; ++c) screen.PutCell(r, c, middle, boxAttribute);
    screen.PutCell(r, right, last, boxAttribute);
  };
  row(top, f.TopLeft, f.Horizontal, f.TopRight);
  for (int r = top + 1; r <= bottom - 1; ++r) row(r, f.Vertical, ' ', f.Vertical);
  // When Top equals Bottom the box is just its top edge; without the test the bottom edge would
  // overwrite it.
  if (bottom > top) row(bottom, f.BottomLeft, f.Horizontal, f.BottomRight);
}

}  // namespace lumeck::tui

#pragma once
// Attributes and framed boxes with drop shadows, written straight into the screen's cells.
#include <cstdint>

#include "tui/screen.h"

namespace lumeck::tui {

// foreground + (background AND 15) x 16; the foreground is not masked.
constexpr int MakeAttribute(int foreground, int background) {
  return foreground + (background & 15) * 16;
}

// The low byte with its halves swapped and bit 7 cleared: foreground and background exchanged.
constexpr int SwapAttributeHalves(int attribute) {
  const int low = attribute & 0xFF;
  return (((low & 0x0F) << 4) | (low >> 4)) & 0x7F;
}

// The characters of a frame: style 1 and 5 single lines, 2 and 6 double, 3 and 7 double sides
// with single tops, 4 and 8 single sides with double tops; any other style blanks.
struct FrameSet {
  std::uint8_t TopLeft, Horizontal, TopRight, Vertical, BottomLeft, BottomRight;
};
FrameSet FrameFor(int style);
constexpr int kSingleFrame = 1;

// A box from (Top, Left) to (Bottom, Right), corners included.
struct BoxOptions {
  int Top = 1;
  int Left = 1;
  int Bottom = 1;
  int Right = 1;
  int Style = 0;
  int BoxAttribute = 7;
  int ShadowAttribute = 0;
};

// Draws the box and its shadow: the attribute of the cells one row down and two columns right,
// AND 248, keeping their characters. Cells off the screen are skipped. The cursor does not move.
void BoxDrawer(Screen& screen, const BoxOptions& box);

}  // namespace lumeck::tui

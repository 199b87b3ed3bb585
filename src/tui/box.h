#pragma once
// Attributes and framed boxes with drop shadows, written straight into the screen's cells.
#include "tui/screen.h"

namespace lumeck::tui {

// foreground + (background AND 15) x 16; the foreground is not masked.
constexpr int MakeAttribute(int foreground, int background) {
  return foreground + (background & 15) * 16;
}

// Draws the box from (top, left) to (bottom, right), corners included, and its shadow: the
// attribute of the cells one row down and two columns right, AND 248, keeping their characters.
// Cells off the screen are skipped. The cursor does not move.
void BoxDrawer(Screen& screen, int top, int left, int bottom, int right, int style,
               int boxAttribute, int shadowAttribute, int page = 0);

}  // namespace lumeck::tui

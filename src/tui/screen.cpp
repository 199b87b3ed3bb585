/*
 * Keeps a grid of character cells in memory with a cursor that counts from 1. Streamed text goes
 * through Put and NewLine, which wrap and scroll; positioned writes go through PutCell and
 * SetCellAttribute, which skip cells off the screen and leave the cursor alone.
 */
#include "tui/screen.h"

#include <algorithm>

namespace lumeck::tui {

void Screen::SetShape(CursorShape shape) {
  shape_ = shape;
  // Each distinct shape is kept once, in the order first set.
  if (std::find(shapesSet_.begin(), shapesSet_.end(), shape) == shapesSet_.end())
    shapesSet_.push_back(shape);
}

void Screen::Clear() {
  cells_.fill(Cell{' ', static_cast<std::uint8_t>(textAttribute_)});
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void Screen::MoveCursor(int row, int column) {
  cursorRow_ = std::clamp(row, 1, kRows);
  // Column 81 is allowed: it marks a full row.
  cursorColumn_ = std::clamp(column, 1, kCols + 1);
}

void Screen::ScrollUp() {
  // Rows 1 to 24 move up one; row 24 becomes blank in the current colours.
  std::copy(cells_.begin() + kCols, cells_.begin() + (kRows - 1) * kCols, cells_.begin());
  std::fill(cells_.begin() + (kRows - 2) * kCols, cells_.begin() + (kRows - 1) * kCols,
            Cell{' ', static_cast<std::uint8_t>(textAttribute_)});
}

void Screen::NewLine() {
  cursorColumn_ = 1;
  // From row 25 as from row 24 the cursor ends on row 24; row 25 itself never scrolls.
  if (cursorRow_ >= kRows - 1) {
    ScrollUp();
    cursorRow_ = kRows - 1;
  } else {
    ++cursorRow_;
  }
}

void Screen::Put(std::uint8_t ch) {
  // The wrap waits for the next character, so filling row 24 to column 80 does not scroll yet.
  if (cursorColumn_ > kCols) NewLine();
  CellAt(cursorRow_, cursorColumn_) = Cell{ch, static_cast<std::uint8_t>(textAttribute_)};
  ++cursorColumn_;
}

void Screen::Write(std::string_view text) {
  for (char c : text) Put(static_cast<std::uint8_t>(c));
}

void Screen::WriteLine(std::string_view text) {
  Write(text);
  LineBreak();
}

void Screen::LineBreak() { NewLine(); }

void Screen::PutRepeated(std::uint8_t ch, int attribute, int count) {
  // Cut at the margin, not wrapped: from column 78 a count of 5 fills 78 to 80.
  for (int i = 0; i < count; ++i) PutCell(cursorRow_, cursorColumn_ + i, ch, attribute);
}

void Screen::PutKeepAttribute(std::uint8_t ch) {
  if (OnScreen(cursorRow_, cursorColumn_)) CellAt(cursorRow_, cursorColumn_).Ch = ch;
  // Stops at column 81, where further characters are dropped.
  if (cursorColumn_ <= kCols) ++cursorColumn_;
}

void Screen::FillBlank(const Area& area, int attribute) {
  for (int r = area.Top; r <= area.Bottom; ++r)
    for (int c = area.Left; c <= area.Right; ++c) PutCell(r, c, ' ', attribute);
}

void Screen::PutCell(int row, int column, std::uint8_t ch, int attribute) {
  if (!OnScreen(row, column)) return;
  CellAt(row, column) = Cell{ch, static_cast<std::uint8_t>(attribute & 0xFF)};
}

void Screen::SetCellAttribute(int row, int column, int attribute) {
  if (!OnScreen(row, column)) return;
  CellAt(row, column).Attr = static_cast<std::uint8_t>(attribute & 0xFF);
}

Cell Screen::At(int row, int column) const {
  if (!OnScreen(row, column)) return Cell{};
  return cells_[(row - 1) * kCols + (column - 1)];
}

std::string Screen::Text(int row, int column, int length) const {
  std::string out;
  // Positions off the screen give a default Cell's character, so the length holds.
  for (int i = 0; i < length; ++i) out += static_cast<char>(At(row, column + i).Ch);
  return out;
}

}  // namespace lumeck::tui

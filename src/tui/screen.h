#pragma once
// The 25 x 80 character screen in memory: every drawing operation of the program lands here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumeck::tui {

struct Cell {
  std::uint8_t Ch = ' ';     // code-page 437 code
  std::uint8_t Attr = 0x07;  // bits 0-3 foreground, 4-6 background, 7 blink
  bool operator==(const Cell&) const = default;
};

// Cursor shape as first and last scan line of the cell it covers.
struct CursorShape {
  int First = 6;
  int Last = 7;
  bool operator==(const CursorShape&) const = default;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  using Cells = std::array<Cell, kRows * kCols>;

  Screen() { Clear(); }

  // Every cell a blank in the current text colours; cursor to row 1, column 1.
  void Clear();
  void SetTextAttribute(int attribute) { textAttribute_ = attribute & 0xFF; }
  int TextAttribute() const { return textAttribute_; }

  void MoveCursor(int row, int column);
  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }
  CursorShape Shape() const { return shape_; }
  void SetShape(CursorShape shape);
  // Every shape set since ForgetShapesSet(), each once. A shape held only while drawing (a
  // field's text being redrawn with the cursor hidden) must reach a terminal that shows the
  // drawing happen, though the screen is presented only when it is done.
  const std::vector<CursorShape>& ShapesSet() const { return shapesSet_; }
  void ForgetShapesSet() { shapesSet_.clear(); }

  // Teletype writes through the cursor: a character past column 80 wraps only when it comes,
  // moving down from row 24 or 25 scrolls rows 1 to 24; row 25 never scrolls.
  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  void LineBreak();

  // A character with an attribute at the cursor, repeated to the right; the cursor stays.
  void PutRepeated(std::uint8_t ch, int attribute, int count);
  // A character at the cursor keeping the cell's attribute, then the cursor one column right.
  void PutKeepAttribute(std::uint8_t ch);
  // Blanks in `attribute` from (Top, Left) to (Bottom, Right), corners included.
  struct Area {
    int Top = 1;
    int Left = 1;
    int Bottom = 1;
    int Right = 1;
  };
  void FillBlank(const Area& area, int attribute);
  // Direct cell access; cells off the screen are ignored.
  void PutCell(int row, int column, std::uint8_t ch, int attribute);
  void SetCellAttribute(int row, int column, int attribute);

  Cell At(int row, int column) const;
  // The characters of row `row` from `column`, `length` of them (for tests and captures).
  std::string Text(int row, int column, int length) const;
  const Cells& cells() const { return cells_; }

  static bool OnScreen(int row, int column) {
    return row >= 1 && row <= kRows && column >= 1 && column <= kCols;
  }

 private:
  void Put(std::uint8_t ch);
  void NewLine();
  void ScrollUp();
  Cell& CellAt(int row, int column) { return cells_[(row - 1) * kCols + (column - 1)]; }

  Cells cells_{};
  int textAttribute_ = 0x07;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  CursorShape shape_{};
  std::vector<CursorShape> shapesSet_;
};

}  // namespace lumeck::tui

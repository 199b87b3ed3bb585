#pragma once
// Reading the screen in tests: rows as text, attributes of a run of cells.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/screen.h"

namespace lumeck::test {

// Row `row` as its 80 CP437 bytes.
std::string Row(const tui::Screen& screen, int row);

// Where a text stands on the screen: its first character.
struct Spot {
  int Row;
  int Column;
};
// The first `text` on the screen, row by row from the top.
std::optional<Spot> Find(const tui::Screen& screen, std::string_view text);
bool Shows(const tui::Screen& screen, std::string_view text);

// The `text.size()` characters at (row, column) equal `text`.
::testing::AssertionResult TextAt(const tui::Screen& screen, int row, int column,
                                  std::string_view text);
// Every cell of row `row`, columns `from` to `to`, has attribute `attr`.
::testing::AssertionResult AttrRun(const tui::Screen& screen, int row, int from, int to, int attr);

// Row `row`, columns `from` to `to`, holds the same cells (characters and attributes) on both.
::testing::AssertionResult SameCells(const tui::Screen& screen, const tui::Screen& expected,
                                     int row, int from, int to);

// The single-line box from (top, left) to (bottom, right) is on the screen: its corners and its
// edges. Each wrong cell is a failure of the calling test.
void ExpectBox(const tui::Screen& screen, int top, int left, int bottom, int right);

// The glyphs of `picture` (UTF-8 rows, all of one width) stand on the screen from (top, left).
// Each wrong row is a failure of the calling test.
void ExpectPicture(const tui::Screen& screen, int top, int left,
                   const std::vector<std::string>& picture);

#define EXPECT_TEXT(screen, row, column, text) \
  EXPECT_TRUE(::lumeck::test::TextAt((screen), (row), (column), (text)))
#define EXPECT_ATTR(screen, row, from, to, attr) \
  EXPECT_TRUE(::lumeck::test::AttrRun((screen), (row), (from), (to), (attr)))

}  // namespace lumeck::test

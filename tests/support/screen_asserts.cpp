/*
 * Looks up text on an emulated screen and compares cells with what a test expects. Text searches
 * and comparisons work on raw CP437 bytes, one to a cell, while the box and picture checks first
 * convert cells to UTF-8 so that expectations can be written as visible glyphs. The assertion
 * results stop at the first wrong cell, whereas the box and picture checks go on and record each
 * mismatch.
 */
#include "support/screen_asserts.h"

#include <cstdio>

#include "tui/cp437.h"

namespace lumeck::test {

std::string Row(const tui::Screen& screen, int row) { return screen.Text(row, 1, 80); }

std::optional<Spot> Find(const tui::Screen& screen, std::string_view text) {
  // Each row is searched by itself, so text that runs over a row's end is not found. The offset
  // counts from 0 and columns from 1: a match at offset 0 is column 1.
  for (int r = 1; r <= tui::Screen::kRows; ++r)
    if (const std::size_t at = Row(screen, r).find(text); at != std::string::npos)
      return Spot{r, static_cast<int>(at) + 1};
  return std::nullopt;
}

bool Shows(const tui::Screen& screen, std::string_view text) {
  return Find(screen, text).has_value();
}

namespace {
std::string Printable(std::string_view s) {
  std::string out;
  // Unsigned, so that a byte such as 0x9B is formatted as \x9B and not sign-extended into a longer
  // number.
  for (unsigned char c : s) {
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}
}  // namespace

::testing::AssertionResult TextAt(const tui::Screen& screen, int row, int column,
                                  std::string_view text) {
  // As many cells are read as the text has bytes, so the expected text must be CP437, not UTF-8.
  const std::string actual = screen.Text(row, column, static_cast<int>(text.size()));
  if (actual == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "at row " << row << ", column " << column << ": expected \"" << Printable(text)
         << "\", found \"" << Printable(actual) << "\"";
}

::testing::AssertionResult AttrRun(const tui::Screen& screen, int row, int from, int to, int attr) {
  // An empty range, with from greater than to, succeeds without looking at a cell.
  for (int c = from; c <= to; ++c) {
    if (screen.At(row, c).Attr != attr) {
      return ::testing::AssertionFailure()
             << "row " << row << ", column " << c << ": attribute 0x" << std::hex
             << int{screen.At(row, c).Attr} << ", expected 0x" << std::hex << attr;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameCells(const tui::Screen& screen, const tui::Screen& expected,
                                     int row, int from, int to) {
  for (int c = from; c <= to; ++c) {
    const tui::Cell got = screen.At(row, c), want = expected.At(row, c);
    // The message goes back to std::dec before the expected code because std::hex stays in force
    // on the stream.
    if (got != want)
      return ::testing::AssertionFailure()
             << "row " << row << ", column " << c << ": code " << int{got.Ch} << " in 0x"
             << std::hex << int{got.Attr} << ", expected code " << std::dec << int{want.Ch}
             << " in 0x" << std::hex << int{want.Attr};
  }
  return ::testing::AssertionSuccess();
}

void ExpectBox(const tui::Screen& screen, int top, int left, int bottom, int right) {
  auto expect = [&](int row, int column, const char* glyph) {
    const std::string shown = tui::EncodeUtf8(tui::Cp437ToUnicode(screen.At(row, column).Ch));
    EXPECT_EQ(shown, glyph) << "box (" << top << "," << left << ")-(" << bottom << "," << right
                            << "), row " << row << ", column " << column;
  };
  expect(top, left, "┌");
  expect(top, right, "┐");
  expect(bottom, left, "└");
  expect(bottom, right, "┘");
  // The corners were checked above, so the edges run strictly between them; a box two cells wide
  // has no horizontal edge cells to check.
  for (int c = left + 1; c < right; ++c) {
    expect(top, c, "─");
    expect(bottom, c, "─");
  }
  for (int r = top + 1; r < bottom; ++r) {
    expect(r, left, "│");
    expect(r, right, "│");
  }
}

void ExpectPicture(const tui::Screen& screen, int top, int left,
                   const std::vector<std::string>& picture) {
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const int row = top + static_cast<int>(i);
    std::string glyphs;
    std::size_t width = 0;  // the row's characters: UTF-8 bytes but continuation bytes
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "┌─┐" is 9 bytes but
    // gives a width of 3, the number of cells to read.
    for (unsigned char c : picture[i]) width += (c & 0xC0) != 0x80 ? 1 : 0;
    for (int c = left; c < left + static_cast<int>(width); ++c)
      glyphs += tui::EncodeUtf8(tui::Cp437ToUnicode(screen.At(row, c).Ch));
    EXPECT_EQ(glyphs, picture[i]) << "row " << row;
  }
}

}  // namespace lumeck::test

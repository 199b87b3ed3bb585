/*
 * Exercises Screen directly: text is written or cells are poked, then the cells, cursor and
 * remembered cursor shapes are read back. Rows and columns count from 1 on a grid of 25 by 80, and
 * the tests fix what happens at its edges, where wrapping, scrolling and ignored writes meet.
 */
#include "tui/screen.h"

#include <gtest/gtest.h>

#include "support/screen_asserts.h"

namespace lumeck::tui {
namespace {

TEST(Screen, WrapHappensOnlyWhenTheNextCharacterComes) {
  Screen s;
  s.MoveCursor(3, 79);
  s.Write("ab");
  EXPECT_EQ(s.CursorRow(), 3);
  // Column 81 stands for a full row whose wrap is still pending: 79 plus two characters. The
  // cursor stays on row 3 until "c" arrives.
  EXPECT_EQ(s.CursorColumn(), 81);
  s.Write("c");
  EXPECT_TEXT(s, 3, 79, "ab");
  EXPECT_TEXT(s, 4, 1, "c");
  EXPECT_EQ(s.CursorColumn(), 2);
}

TEST(Screen, LineBreakFromRow24Or25ScrollsRowsOneTo24Only) {
  for (int startRow : {24, 25}) {
    Screen s;
    s.MoveCursor(1, 1);
    s.Write("top");
    s.MoveCursor(2, 1);
    s.Write("second");
    s.MoveCursor(25, 1);
    s.Write("bottom");
    s.MoveCursor(startRow, 1);
    s.SetTextAttribute(0x1E);
    s.LineBreak();
    EXPECT_TEXT(s, 1, 1, "second") << startRow;
    EXPECT_TEXT(s, 25, 1, "bottom") << "row 25 never scrolls";
    EXPECT_EQ(s.CursorRow(), 24);
    EXPECT_EQ(s.At(24, 1).Attr, 0x1E) << "row 24 blanked in the current colours";
  }
}

TEST(Screen, CellWritesOffTheScreenAreIgnored) {
  Screen s;
  s.PutCell(0, 1, 'x', 7);
  s.PutCell(26, 1, 'x', 7);
  s.PutCell(1, 81, 'x', 7);
  s.SetCellAttribute(1, 0, 0x70);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(test::Row(s, r), std::string(80, ' '));
}

TEST(Screen, PutRepeatedAndKeepAttribute) {
  Screen s;
  s.MoveCursor(5, 10);
  s.PutRepeated('=', 0x4F, 3);
  EXPECT_EQ(s.CursorColumn(), 10);
  EXPECT_TEXT(s, 5, 10, "===");
  EXPECT_ATTR(s, 5, 10, 12, 0x4F);
  s.PutKeepAttribute('A');
  EXPECT_EQ(s.At(5, 10).Ch, 'A');
  EXPECT_EQ(s.At(5, 10).Attr, 0x4F);
  EXPECT_EQ(s.CursorColumn(), 11);
}

TEST(Screen, RemembersEachShapeSetUntilTold) {
  Screen s;
  EXPECT_TRUE(s.ShapesSet().empty());
  s.SetShape({6, 7});
  s.SetShape({11, 12});
  s.SetShape({6, 7});
  // Setting {6, 7} a second time adds no entry, so two shapes remain in first-set order.
  EXPECT_EQ(s.ShapesSet(), (std::vector<CursorShape>{{6, 7}, {11, 12}}));
  s.ForgetShapesSet();
  EXPECT_TRUE(s.ShapesSet().empty());
  EXPECT_EQ(s.Shape(), (CursorShape{6, 7}));
}

}  // namespace
}  // namespace lumeck::tui

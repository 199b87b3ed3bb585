/*
 * Draws boxes with BoxDrawer on a screen filled with a known pattern, then reads cells back to
 * check glyphs, attributes and the shadow. Character 178 and attribute 7 mark what a box left
 * alone, so the pattern shows both what is overwritten and what must not be touched. Rows and
 * columns count from 1, and the box edges are inclusive.
 */
#include "tui/box.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_asserts.h"
#include "tui/cp437.h"

namespace lumeck::tui {
namespace {

// Fills rows 1 to 24; row 25 keeps what a new Screen holds, so a check there cannot rely on the
// pattern.
Screen Patterned() {
  Screen s;
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c) s.PutCell(r, c, 178, 7);
  return s;
}

// The background goes into the high four bits: 15 on 4 is 4 * 16 + 15 = 79. Background 15 keeps
// its top bit, which lands on the blink bit: 15 * 16 + 12 = 252.
TEST(MakeAttribute, KnownValues) {
  EXPECT_EQ(MakeAttribute(15, 0), 15);
  EXPECT_EQ(MakeAttribute(7, 0), 7);
  EXPECT_EQ(MakeAttribute(0, 7), 112);
  EXPECT_EQ(MakeAttribute(15, 4), 79);
  EXPECT_EQ(MakeAttribute(12, 15), 252);
  EXPECT_EQ(MakeAttribute(16, 0), 16) << "the foreground is not masked";
}

// Cells `from` to `to` of a row as the terminal shows them, in UTF-8.
std::string Glyphs(const Screen& s, int row, int from, int to) {
  std::string out;
  for (int c = from; c <= to; ++c) out += EncodeUtf8(Cp437ToUnicode(s.At(row, c).Ch));
  return out;
}

TEST(BoxDrawer, FrameSetsByStyle) {
  // Each style's frame as it shows: styles 5 to 8 repeat 1 to 4, any other draws blanks.
  struct Case {
    int style;
    const char *top, *middle, *bottom;
  };
  const Case cases[] = {{1, "┌─────────┐", "│         │", "└─────────┘"},
                        {5, "┌─────────┐", "│         │", "└─────────┘"},
                        {2, "╔═════════╗", "║         ║", "╚═════════╝"},
                        {6, "╔═════════╗", "║         ║", "╚═════════╝"},
                        {3, "╓─────────╖", "║         ║", "╙─────────╜"},
                        {7, "╓─────────╖", "║         ║", "╙─────────╜"},
                        {4, "╒═════════╕", "│         │", "╘═════════╛"},
                        {8, "╒═════════╕", "│         │", "╘═════════╛"},
                        {0, "           ", "           ", "           "},
                        {9, "           ", "           ", "           "},
                        {-1, "           ", "           ", "           "}};
  for (const Case& c : cases) {
    // A new pattern for each style: the blank middle rows then prove that the box clears its
    // inside, and styles 0, 9 and -1 that blanks replace the old characters on the frame too.
    Screen s = Patterned();
    BoxDrawer(s, {.Top = 5,
                  .Left = 10,
                  .Bottom = 8,
                  .Right = 20,
                  .Style = c.style,
                  .BoxAttribute = 0x1F,
                  .ShadowAttribute = 112});
    EXPECT_EQ(Glyphs(s, 5, 10, 20), c.top) << c.style;
    EXPECT_EQ(Glyphs(s, 6, 10, 20), c.middle) << c.style;
    EXPECT_EQ(Glyphs(s, 7, 10, 20), c.middle) << c.style;
    EXPECT_EQ(Glyphs(s, 8, 10, 20), c.bottom) << c.style;
    for (int r = 5; r <= 8; ++r) EXPECT_ATTR(s, r, 10, 20, 0x1F);
  }
}

TEST(BoxDrawer, ShadowKeepsCharactersAndMasksLowBits) {
  Screen s = Patterned();
  s.MoveCursor(12, 40);
  BoxDrawer(s, {.Top = 1,
                .Left = 30,
                .Bottom = 3,
                .Right = 45,
                .Style = 1,
                .BoxAttribute = 15,
                .ShadowAttribute = 112});
  EXPECT_EQ(s.CursorRow(), 12);
  EXPECT_EQ(s.CursorColumn(), 40) << "the cursor does not move";
  EXPECT_ATTR(s, 1, 46, 47, 7) << "the row above the shadow is never touched";
  // The right strip is two columns wide and starts one row below the top of the box. The strip
  // under the box starts two columns in from the left edge, at 30 + 2 = 32, which is why column 31
  // keeps attribute 7.
  for (int r = 2; r <= 4; ++r) EXPECT_ATTR(s, r, 46, 47, 112);
  EXPECT_ATTR(s, 4, 32, 47, 112);
  EXPECT_ATTR(s, 4, 31, 31, 7);
  EXPECT_EQ(s.At(4, 40).Ch, 178) << "shadow keeps the character";

  struct Mask {
    int shadow, expected;
  };
  // The low three bits of the shadow attribute are dropped and the rest kept: 15 gives 0x0F & 0xF8
  // = 8, and 7 gives 0.
  for (const Mask m : {Mask{112, 112}, Mask{15, 8}, Mask{7, 0}, Mask{0xFF, 0xF8}}) {
    Screen t = Patterned();
    BoxDrawer(t, {.Top = 5,
                  .Left = 5,
                  .Bottom = 7,
                  .Right = 9,
                  .Style = 1,
                  .BoxAttribute = 15,
                  .ShadowAttribute = m.shadow});
    EXPECT_EQ(t.At(8, 10).Attr, m.expected) << m.shadow;
  }
}

TEST(BoxDrawer, ShadowOffTheScreenIsSkippedNotWrapped) {
  Screen s = Patterned();
  BoxDrawer(s, {.Top = 20,
                .Left = 70,
                .Bottom = 25,
                .Right = 79,
                .Style = 1,
                .BoxAttribute = 15,
                .ShadowAttribute = 112});
  EXPECT_EQ(s.At(21, 80).Attr, 112);
  // The shadow columns are 80 and 81. In a screen addressed as one run of cells, column 81 of row
  // 21 would be column 1 of row 22.
  EXPECT_EQ(s.At(22, 1).Attr, 7) << "no shadow carried into the next row";
  // The box reaches the last row, so its corner is drawn although the shadow below it would fall
  // on row 26.
  EXPECT_EQ(s.At(25, 79).Ch, 217);
  Screen t = Patterned();
  BoxDrawer(t, {.Top = 2,
                .Left = 60,
                .Bottom = 4,
                .Right = 80,
                .Style = 1,
                .BoxAttribute = 15,
                .ShadowAttribute = 112});
  EXPECT_EQ(t.At(3, 1).Attr, 7);
  // With the right edge at 80 the right strip is off the screen, but the strip below still shows
  // from column 60 + 2.
  EXPECT_EQ(t.At(5, 62).Attr, 112);
}

TEST(BoxDrawer, LaterBoxHidesEarlierShadow) {
  Screen s = Patterned();
  BoxDrawer(s, {.Top = 5,
                .Left = 5,
                .Bottom = 7,
                .Right = 9,
                .Style = 1,
                .BoxAttribute = 15,
                .ShadowAttribute = 112});
  // The first box's shadow covers columns 10 and 11 of rows 6 to 8, so the top left corner of this
  // box lands on it. The order matters: drawn in reverse, the shadow would turn that corner to
  // 112.
  BoxDrawer(s, {.Top = 6,
                .Left = 10,
                .Bottom = 9,
                .Right = 20,
                .Style = 1,
                .BoxAttribute = 0x1F,
                .ShadowAttribute = 112});
  EXPECT_EQ(s.At(6, 10).Attr, 0x1F);
  EXPECT_EQ(s.At(6, 10).Ch, 218);
}

}  // namespace
}  // namespace lumeck::tui

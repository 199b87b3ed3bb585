#include "tui/box.h"

#include <gtest/gtest.h>

#include "support/screen_asserts.h"

namespace lumeck::tui {
namespace {

Screen Patterned() {
  Screen s;
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c) s.PutCell(r, c, 178, 7);
  return s;
}

TEST(MakeAttribute, KnownValues) {
  EXPECT_EQ(MakeAttribute(15, 0), 15);
  EXPECT_EQ(MakeAttribute(7, 0), 7);
  EXPECT_EQ(MakeAttribute(0, 7), 112);
  EXPECT_EQ(MakeAttribute(15, 4), 79);
  EXPECT_EQ(MakeAttribute(12, 15), 252);
  EXPECT_EQ(MakeAttribute(16, 0), 16) << "the foreground is not masked";
}

TEST(BoxDrawer, FrameSetsByStyle) {
  struct Case {
    int style;
    unsigned char tl, h, tr, v, bl, br;
  };
  const Case cases[] = {{1, 218, 196, 191, 179, 192, 217}, {5, 218, 196, 191, 179, 192, 217},
                        {2, 201, 205, 187, 186, 200, 188}, {6, 201, 205, 187, 186, 200, 188},
                        {3, 214, 196, 183, 186, 211, 189}, {7, 214, 196, 183, 186, 211, 189},
                        {4, 213, 205, 184, 179, 212, 190}, {8, 213, 205, 184, 179, 212, 190},
                        {0, 32, 32, 32, 32, 32, 32},       {9, 32, 32, 32, 32, 32, 32},
                        {-1, 32, 32, 32, 32, 32, 32}};
  for (const Case& c : cases) {
    Screen s = Patterned();
    BoxDrawer(s, {.Top = 5,
                  .Left = 10,
                  .Bottom = 8,
                  .Right = 20,
                  .Style = c.style,
                  .BoxAttribute = 0x1F,
                  .ShadowAttribute = 112});
    EXPECT_EQ(s.At(5, 10).ch, c.tl) << c.style;
    EXPECT_EQ(s.At(5, 15).ch, c.h) << c.style;
    EXPECT_EQ(s.At(5, 20).ch, c.tr) << c.style;
    EXPECT_EQ(s.At(6, 10).ch, c.v) << c.style;
    EXPECT_EQ(s.At(6, 20).ch, c.v) << c.style;
    EXPECT_EQ(s.At(8, 10).ch, c.bl) << c.style;
    EXPECT_EQ(s.At(8, 20).ch, c.br) << c.style;
    EXPECT_EQ(s.At(7, 15).ch, ' ') << "fill";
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
  for (int r = 2; r <= 4; ++r) EXPECT_ATTR(s, r, 46, 47, 112);
  EXPECT_ATTR(s, 4, 32, 47, 112);
  EXPECT_ATTR(s, 4, 31, 31, 7);
  EXPECT_EQ(s.At(4, 40).ch, 178) << "shadow keeps the character";

  struct Mask {
    int shadow, expected;
  };
  for (const Mask m : {Mask{112, 112}, Mask{15, 8}, Mask{7, 0}, Mask{0xFF, 0xF8}}) {
    Screen t = Patterned();
    BoxDrawer(t, {.Top = 5,
                  .Left = 5,
                  .Bottom = 7,
                  .Right = 9,
                  .Style = 1,
                  .BoxAttribute = 15,
                  .ShadowAttribute = m.shadow});
    EXPECT_EQ(t.At(8, 10).attr, m.expected) << m.shadow;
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
  EXPECT_EQ(s.At(21, 80).attr, 112);
  EXPECT_EQ(s.At(22, 1).attr, 7) << "no shadow carried into the next row";
  EXPECT_EQ(s.At(25, 79).ch, 217);
  Screen t = Patterned();
  BoxDrawer(t, {.Top = 2,
                .Left = 60,
                .Bottom = 4,
                .Right = 80,
                .Style = 1,
                .BoxAttribute = 15,
                .ShadowAttribute = 112});
  EXPECT_EQ(t.At(3, 1).attr, 7);
  EXPECT_EQ(t.At(5, 62).attr, 112);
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
  BoxDrawer(s, {.Top = 6,
                .Left = 10,
                .Bottom = 9,
                .Right = 20,
                .Style = 1,
                .BoxAttribute = 0x1F,
                .ShadowAttribute = 112});
  EXPECT_EQ(s.At(6, 10).attr, 0x1F);
  EXPECT_EQ(s.At(6, 10).ch, 218);
}

}  // namespace
}  // namespace lumeck::tui

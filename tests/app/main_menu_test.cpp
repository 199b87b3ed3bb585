/*
 * Checks the start-of-program screens by drawing them on an in-memory screen and comparing
 * characters, colour attributes and cursor position cell by cell. The first tests call the drawing
 * and rounding helpers directly on a screen of their own. The later ones go through an App bound
 * to a scripted console: keys are queued first, then the screen function runs and consumes them,
 * and the console's screen is inspected after it returns. Rows and columns count from 1, and an
 * attribute byte holds the background in its high half and the foreground in its low half.
 */
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include "kit/frame.h"
#include "support/keys.h"
#include "support/screen_asserts.h"
#include "tui/scripted_console.h"

namespace lumeck::app {

using namespace kit;  // NOLINT: the kit is what these tests drive
namespace {

using test::Keys;

TEST(MonochromeSwitch, CommandTails) {
  struct Case {
    const char* tail;
    bool monochrome;
  };
  // Leading blanks are skipped and the letter's case is ignored, but the switch must end the tail:
  // a trailing space or letter rejects it, while a trailing carriage return is accepted.
  const Case cases[] = {{"/M", true},   {"/m", true},   {"   /M", true}, {"", false},
                        {"/M ", false}, {"/MX", false}, {"-M", false},   {"/M x", false},
                        {"M", false},   {"/M\r", true}};
  for (const Case& c : cases) EXPECT_EQ(IsMonochromeSwitch(c.tail), c.monochrome) << c.tail;
}

TEST(ColourScheme, Roles) {
  const ColourScheme colour = MakeColourScheme(false);
  const ColourScheme mono = MakeColourScheme(true);
  EXPECT_EQ(colour.highlight, 0x4F);
  EXPECT_EQ(colour.field, 0xFC);
  EXPECT_EQ(mono.highlight, 0x70) << "black on light grey, drawn as it is";
  EXPECT_EQ(mono.field, 0x07);
  // These four roles are the same in both schemes, so only highlight and field depend on the
  // monochrome flag.
  for (const ColourScheme& s : {colour, mono}) {
    EXPECT_EQ(s.text, 0x0F);
    EXPECT_EQ(s.shadow, 0x70);
    EXPECT_EQ(s.pattern, 0x07);
    EXPECT_EQ(s.emphasis, 0x4F);
  }
}

TEST(ScreenBackground, PatternOnRowsOneTo24AndRow25Blank) {
  tui::Screen s;
  // An odd attribute and some stray text go in first, so the checks below fail if the background
  // leaves old cells or the old attribute behind.
  s.SetTextAttribute(0x1E);
  s.Write("junk");
  ScreenBackground(s);
  for (int r = 1; r <= 24; ++r) {
    EXPECT_EQ(test::Row(s, r), std::string(80, '\xB2')) << r;
    EXPECT_ATTR(s, r, 1, 80, 7);
  }
  EXPECT_EQ(test::Row(s, 25), std::string(80, ' '));
  EXPECT_ATTR(s, 25, 1, 80, 7);
  EXPECT_EQ(s.TextAttribute(), 15);
}

TEST(TitleBanner, ColumnsRoundHalfToEven) {
  struct Case {
    const char* title;
    int column, boxLeft, boxRight;
  };
  // The column is (80 - length) / 2 with halves going to the even neighbour: DupPath has 7
  // letters, giving 36.5 and so 36, while FilesPath has 9, giving 35.5 and so also 36. The box
  // starts two columns left of the title and ends at column + length + 1, for DupPath 34 and 44.
  const Case cases[] = {{"Node", 38, 36, 43},
                        {"DupPath", 36, 34, 44},
                        {"FilesPath", 36, 34, 46},
                        {"ArchivePath", 34, 32, 46},
                        {"Packers/EndPackers", 31, 29, 50},
                        {"Aka", 38, 36, 42},
                        {"PointNet", 36, 34, 45}};
  for (const Case& c : cases) {
    tui::Screen s;
    TitleBanner(s, c.title);
    EXPECT_TEXT(s, 2, c.column, c.title);
    EXPECT_EQ(s.At(2, c.column - 1).Ch, ' ') << c.title;
    EXPECT_EQ(s.At(1, c.boxLeft).Ch, 218) << c.title;
    EXPECT_EQ(s.At(3, c.boxRight).Ch, 217) << c.title;
    EXPECT_EQ(s.At(2, c.boxRight - 1).Ch, ' ') << "one blank column each side";
    EXPECT_EQ(s.CursorRow(), 3);
    EXPECT_EQ(s.CursorColumn(), 1);
  }
}

TEST(RoundHalfEven, HalvesToTheEvenNeighbour) {
  // Exact halves go to the even side for both signs, so 36.5 drops to 36 and 37.5 rises to 38;
  // other values go to the nearest integer.
  const std::pair<double, int> cases[] = {{36.0, 36}, {36.5, 36}, {37.5, 38}, {36.4, 36},
                                          {36.6, 37}, {0.5, 0},   {-0.5, 0},  {-1.5, -2},
                                          {-1.4, -1}, {-2.6, -3}, {80.0, 80}};
  for (const auto& [x, rounded] : cases) EXPECT_EQ(RoundHalfEven(x), rounded) << x;
}

struct MainScreenFixture : ::testing::Test {
  // The console must stay declared before app and s, since members are initialised in declaration
  // order and both use it. Because s is a reference, it shows whatever was drawn last.
  tui::ScriptedConsole console;
  App app{console, false};
  const tui::Screen& s = console.screen();
};

TEST_F(MainScreenFixture, LayoutCellForCell) {
  console.Push(Keys("Enter"));
  EXPECT_EQ(MainScreen(app), 1);
  // Title box and its shadow.
  EXPECT_TEXT(s, 1, 30, "\xDA" + std::string(14, '\xC4') + "\xBF");
  EXPECT_TEXT(s, 2, 30, "\xB3  Lumeck 1.0  \xB3");
  // The box covers rows 1 to 3 and columns 30 to 45. Its shadow lies two columns to the right, 46
  // and 47, and one row below, starting two columns in at 32, so column 31 of row 4 keeps the
  // background's attribute.
  EXPECT_ATTR(s, 2, 46, 47, 0x70);
  EXPECT_ATTR(s, 4, 32, 47, 0x70);
  EXPECT_ATTR(s, 4, 31, 31, 0x07);
  // Notice box.
  EXPECT_EQ(s.At(10, 25).Ch, 218);
  EXPECT_EQ(s.At(12, 53).Ch, 217);
  EXPECT_TEXT(s, 11, 27, kNotice);
  EXPECT_ATTR(s, 13, 27, 55, 0x70);
  // Menu frame and items.
  EXPECT_TEXT(s, 2, 2, "\xDA" + std::string(23, '\xC4') + "\xBF");
  const auto& items = MainMenuItems();
  for (int i = 0; i < 5; ++i) {
    // The frame's sides stand in columns 2 and 26, so an item must be exactly 23 characters wide
    // to fill columns 3 to 25.
    EXPECT_EQ(items[i].size(), 23u);
    EXPECT_TEXT(s, 3 + i, 3, items[i]);
  }
  EXPECT_TEXT(s, 8, 2, "\xC0" + std::string(23, '\xC4') + "\xD9");
  EXPECT_ATTR(s, 3, 3, 25, 0x4F) << "item 1 chosen and highlighted";
  EXPECT_ATTR(s, 4, 3, 25, 0x0F);
  EXPECT_ATTR(s, 3, 27, 28, 0x70) << "menu panel shadow";
  EXPECT_ATTR(s, 9, 4, 28, 0x70);
  // Background elsewhere, row 25 blank.
  EXPECT_EQ(s.At(15, 5).Ch, 178);
  EXPECT_EQ(s.At(15, 5).Attr, 7);
  EXPECT_EQ(test::Row(s, 25), std::string(80, ' '));
}

TEST_F(MainScreenFixture, EscapeLeftRightKeepTheMenuOnItemOne) {
  int highlightedRow = 0;
  // Runs while the menu waits for a key, so the variable ends up with the row highlighted at the
  // last wait. Item n is on row n + 2.
  console.OnWait = [&](const tui::Screen& screen) {
    for (int r = 3; r <= 7; ++r)
      if (screen.At(r, 3).Attr == 0x4F) highlightedRow = r;
  };
  console.Push(Keys("Down Down Esc"));
  console.Push(Keys("Down Left Right"));
  // Had the earlier keys moved the choice for good, the four Downs would end on item 5; the
  // expected 2 shows that this last Down starts again from item 1.
  console.Push(Keys("Down Enter"));
  EXPECT_EQ(MainScreen(app), 2);
  EXPECT_EQ(highlightedRow, 4);
  console.Push(Keys("Space"));
  EXPECT_EQ(MainScreen(app), 1) << "the space bar chooses item 1";
}

TEST(MainScreenMonochrome, HighlightIsBlackOnGrey) {
  for (bool monochrome : {false, true}) {
    tui::ScriptedConsole console;
    App app(console, monochrome);
    console.Push(Keys("Down Enter"));
    MainScreen(app);
    EXPECT_ATTR(console.screen(), 4, 3, 25, monochrome ? 0x70 : 0x4F);
    EXPECT_ATTR(console.screen(), 3, 3, 25, 0x0F);
  }
}

TEST(Farewell, ClearsAndWritesTheLine) {
  tui::ScriptedConsole console;
  App app(console, false);
  console.screen().SetTextAttribute(0x4F);
  Farewell(app);
  EXPECT_TEXT(console.screen(), 1, 1, "Thanks for using Lumeck ");
  EXPECT_ATTR(console.screen(), 1, 1, 80, 0x0F);
  EXPECT_EQ(console.screen().CursorRow(), 2);
  EXPECT_EQ(console.screen().CursorColumn(), 1);
}

}  // namespace
}  // namespace lumeck::app

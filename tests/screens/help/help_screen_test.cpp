/*
 * Runs HelpScreen on a scripted console and checks by row and column what is left on the screen.
 * The keys are queued before the call, as HelpScreen waits for one before it returns. The layout
 * hangs on the number of lines HelpText gives for a topic: the text box grows with it and the
 * prompt box follows below, so a change in a text's length moves the expected rows.
 */
#include "screens/help/help_screen.h"

#include <gtest/gtest.h>

#include "support/keys.h"
#include "support/screen_asserts.h"
#include "tui/scripted_console.h"

namespace lumeck::help {
namespace {

using test::Keys;

struct HelpCase {
  const char* title;
  int number;
  int titleColumn;
  int boxLeft, boxRight;
  // Here row 2 shows character 178 with attribute 7, and row 3 does so one column further right.
  // It need not lie beyond the box: for FilesPath it is 46, the same column as the corner in row
  // 1.
  int repaintColumn;
  const char* firstLine;
};
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.title; }

class HelpScreenTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpScreenTest, DrawsTitleTextAndPrompt) {
  const HelpCase& c = GetParam();
  tui::ScriptedConsole console;
  kit::App app(console, false);
  console.Push(Keys("F1"));
  HelpScreen(app, c.title, c.number);
  EXPECT_EQ(console.Pending(), 0u) << "any key, an extended one included, is consumed";
  const tui::Screen& s = console.screen();
  EXPECT_TEXT(s, 2, c.titleColumn, c.title);
  EXPECT_EQ(s.At(1, c.boxLeft).Ch, 218);
  EXPECT_EQ(s.At(1, c.boxRight).Ch, 191);
  EXPECT_EQ(s.At(2, c.repaintColumn).Ch, 178);
  EXPECT_EQ(s.At(2, c.repaintColumn).Attr, 7);
  EXPECT_EQ(s.At(3, c.repaintColumn + 1).Ch, 178);
  EXPECT_EQ(s.At(3, c.repaintColumn + 1).Attr, 7);
  EXPECT_TEXT(s, 5, 3, c.firstLine);
  // With the 15 lines of topic 4 the text box ends on row 20, the prompt box starts on row 21 and
  // the prompt is on row 22.
  const int n = static_cast<int>(HelpText(c.number).size());
  EXPECT_TEXT(s, n + 7, 29, "Press any key to continue");
  EXPECT_EQ(s.At(n + 5, 1).Ch, 192) << "text box bottom-left corner";
  EXPECT_EQ(s.At(n + 6, 27).Ch, 218) << "prompt box top-left corner";
}

// Numbers 0 and 11 lie outside the ten topics and are expected to start like topic 1.
INSTANTIATE_TEST_SUITE_P(
    Titles, HelpScreenTest,
    ::testing::Values(HelpCase{"Node", 1, 38, 36, 43, 44, "NODE [Net]/[Node]"},
                      HelpCase{"FilesPath", 7, 36, 34, 46, 46, "FILESPATH [d:][path][\\]"},
                      HelpCase{"Packers/EndPackers", 4, 31, 29, 50, 51, "PACKERS ... ENDPACKERS"},
                      HelpCase{"Aka", 0, 38, 36, 42, 44, "NODE [Net]/[Node]"},
                      HelpCase{"Aka", 11, 38, 36, 42, 44, "NODE [Net]/[Node]"}));

// A left click counts as the key, anywhere; the wheel, the other buttons and releases do not.
TEST(HelpScreen, ALeftClickDismissesItTheRestOfTheMouseDoesNot) {
  tui::ScriptedConsole console;
  kit::App app(console, false);
  console.Push(Keys("WheelUp WheelDown@10,10 RightClick@22,30 Release@22,30 Click@0,0 Down"));
  HelpScreen(app, "Node", 1);
  // Four events are ignored and the fifth, the click, ends the waiting.
  EXPECT_EQ(console.waits(), 5);
  EXPECT_EQ(console.Pending(), 1u) << "the key after the click is the dialog's";
}

TEST(HelpTexts, LineCountsAndTrailingBlanks) {
  const int lines[] = {4, 4, 4, 15, 4, 4, 3, 5, 5, 4};
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(static_cast<int>(HelpText(i).size()), lines[i - 1]) << i;
    EXPECT_EQ(HelpText(i)[1], "") << i;
    // Text starts in column 3, so 76 characters end in column 78, short of the border in column
    // 80.
    for (const auto& line : HelpText(i)) EXPECT_LE(line.size(), 76u);
  }
  EXPECT_EQ(HelpText(4)[3].back(), ' ');
  EXPECT_EQ(HelpText(9)[4], "the -A commandline switch. ");
  EXPECT_NE(HelpText(9)[2].find("TARNO"), std::string::npos);
  EXPECT_EQ(HelpText(4)[6].substr(15), "PKZIP/AEX");
}

TEST(HelpScreen, LongestTextLayout) {
  tui::ScriptedConsole console;
  kit::App app(console, false);
  console.Push(Keys("x"));
  HelpScreen(app, "Packers/EndPackers", 4);
  const tui::Screen& s = console.screen();
  EXPECT_EQ(s.At(20, 80).Ch, 217);
  EXPECT_TEXT(s, 19, 3, "default packer (PKPAK).");
  EXPECT_TEXT(s, 22, 29, "Press any key to continue");
}

}  // namespace
}  // namespace lumeck::help

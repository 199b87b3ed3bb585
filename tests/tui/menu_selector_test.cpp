/*
 * Runs MenuSelector against a scripted console and checks the value it returns, the beeps it rings
 * and the screen it leaves behind. Each test queues its keys and mouse events before the call,
 * because the menu takes its input from that queue while it runs. Table cases share one
 * parameterised test; the separate tests cover what the table has no column for, such as text
 * width, attributes, cursor position and the number of waits. Beeps add up over the life of a
 * console, so a test that runs several menus on one console expects a running total.
 */
#include "tui/menu_selector.h"

#include <gtest/gtest.h>

#include "support/keys.h"
#include "support/screen_asserts.h"
#include "tui/mouse.h"
#include "tui/scripted_console.h"

namespace lumeck::tui {
namespace {

using test::Keys;

// Each text is six characters wide and begins with a blank, so Space matches the first item and no
// letter matches at all.
const std::vector<std::string> kBlankItems = {" One  ", " Two  ", " Three"};
// "Apple" and "Avocado" share a letter to show that the upper one wins, "banana" is lower case for
// the case-insensitive match, and only the last item begins with a blank.
const std::vector<std::string> kLetterItems = {"Apple", "banana", "Avocado", "7 up", " space"};

struct MenuCase {
  const char* name;
  std::vector<std::string> items;
  // Key names separated by blanks, with a letter or digit standing for itself. Mouse events take
  // their position as @row,column, so Click@5,8 is row 5, column 8.
  const char* keys;
  // Items count from 1; 0 is Esc, -1 is Left and -2 is Right.
  int result;
  int beeps;
};
// GoogleTest finds this overload through the namespace of MenuCase, so it has to stay beside the
// struct; a failure then shows the case name instead of a dump of the object.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class MenuSelectorCases : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuSelectorCases, ResultAndBeeps) {
  const MenuCase& c = GetParam();
  ScriptedConsole console;
  console.Push(Keys(c.keys));
  // LetterAttribute must not be 0 here: that turns first-letter selection off, and cases such as
  // SameLetterChoosesUpper would beep instead of choosing.
  EXPECT_EQ(MenuSelector(console, c.items,
                         {.Top = 2,
                          .Left = 2,
                          .NormalAttribute = 15,
                          .LetterAttribute = 15,
                          .HighlightAttribute = 79}),
            c.result);
  EXPECT_EQ(console.beeps(), c.beeps);
  // Catches a menu that ends too soon with the right answer: in OneItemKeepsItem, returning 1 at
  // the first Up would leave four keys unread.
  EXPECT_EQ(console.Pending(), 0u);
}

// Up and Down wrap silently, while Home and End beep when the bar is already there. "End End
// Enter" therefore beeps once, and a single item takes Up and Down without a sound but beeps for
// both Home and End.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuSelectorCases,
    ::testing::Values(MenuCase{"SpaceChoosesFirstBlankItem", kBlankItems, "Space", 1, 0},
                      MenuCase{"LettersBeepWhenItemsBeginWithBlank", kBlankItems, "a T Enter", 1,
                               2},
                      MenuCase{"UpFromFirstWraps", kBlankItems, "Up Enter", 3, 0},
                      MenuCase{"DownFromLastWraps", kBlankItems, "Down Down Down Enter", 1, 0},
                      MenuCase{"HomeOnFirstBeeps", kBlankItems, "Home Enter", 1, 1},
                      MenuCase{"EndOnLastBeeps", kBlankItems, "End End Enter", 3, 1},
                      MenuCase{"Escape", kBlankItems, "Down Esc", 0, 0},
                      MenuCase{"Left", kBlankItems, "Left", -1, 0},
                      MenuCase{"Right", kBlankItems, "Right", -2, 0},
                      MenuCase{"SameLetterChoosesUpper", kLetterItems, "a", 1, 0},
                      MenuCase{"CaseInsensitive", kLetterItems, "B", 2, 0},
                      MenuCase{"DigitChoosesItsItem", kLetterItems, "7", 4, 0},
                      MenuCase{"BlankChoosesItsItem", kLetterItems, "Space", 5, 0},
                      MenuCase{"UnknownLetterBeeps", kLetterItems, "z Enter", 1, 1},
                      MenuCase{"OneItemKeepsItem", std::vector<std::string>{" Only "},
                               "Up Down Home End Enter", 1, 2}),
    [](const auto& info) { return info.param.name; });

// The same menu at (2, 2): items on rows 3 to 5, their text in columns 3 to 8, side lines in
// columns 2 and 9.
INSTANTIATE_TEST_SUITE_P(
    Mouse, MenuSelectorCases,
    ::testing::Values(
        MenuCase{"ClickChoosesItem", kBlankItems, "Click@4,3", 2, 0},
        MenuCase{"ClickOnLastColumnOfText", kBlankItems, "Click@5,8", 3, 0},
        MenuCase{"ClickOnCurrentItem", kBlankItems, "Down Click@4,6", 2, 0},
        MenuCase{"ClickMovesBarFromElsewhere", kBlankItems, "Down Down Click@3,5", 1, 0},
        MenuCase{"SideLinesAndFrameRowsIgnored", kBlankItems,
                 "Click@4,2 Click@4,9 Click@2,5 Click@6,5 Click@0,0 Down Enter", 2, 0},
        MenuCase{"ReleaseDoesNothing", kBlankItems, "Release@4,5 Release@5,5 Enter", 1, 0},
        MenuCase{"OtherButtonsIgnored", kBlankItems, "RightClick@4,5 Enter", 1, 0},
        MenuCase{"WheelMovesBar", kBlankItems, "WheelDown WheelDown Enter", 3, 0},
        MenuCase{"WheelUpWraps", kBlankItems, "WheelUp Enter", 3, 0},
        MenuCase{"WheelDownWraps", kBlankItems, "WheelDown WheelDown WheelDown Enter", 1, 0},
        MenuCase{"WheelAnywhere", kBlankItems, "WheelDown@20,70 WheelUp@0,0 WheelUp@1,1 Enter", 3,
                 0},
        MenuCase{"ClickOnFirstLetterMenu", kLetterItems, "Click@6,4", 4, 0},
        MenuCase{"EscapeAfterMouse", kBlankItems, "WheelDown Release@3,3 Esc", 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(MenuSelector, ClickOnlyOnAnItemsOwnTextInsideTheFrame) {
  // Item 1 sets the frame's width (columns 3 to 8); item 2 is shorter, item 3 runs over.
  const std::vector<std::string> items = {" Abc  ", " De", " Fghijklm"};
  ScriptedConsole console;
  // Item 2's text ends at column 5, so columns 6 and 8 of row 4 are blank space inside the frame.
  // Item 3's text reaches column 11, but column 9 is the side line and 11 lies outside it. Enter
  // then returns 1, which shows that none of the four clicks moved the bar.
  console.Push(Keys("Click@4,6 Click@4,8 Click@5,9 Click@5,11 Enter"));
  EXPECT_EQ(MenuSelector(console, items,
                         {.Top = 2,
                          .Left = 2,
                          .NormalAttribute = 15,
                          .LetterAttribute = 15,
                          .HighlightAttribute = 79}),
            1);
  // The last column of item 2's own text, one to the left of the click ignored above.
  console.Push(Keys("Click@4,5"));
  EXPECT_EQ(MenuSelector(console, items,
                         {.Top = 2,
                          .Left = 2,
                          .NormalAttribute = 15,
                          .LetterAttribute = 15,
                          .HighlightAttribute = 79}),
            2);
  // The last column inside the frame, where item 3's text still counts.
  console.Push(Keys("Click@5,8"));
  EXPECT_EQ(MenuSelector(console, items,
                         {.Top = 2,
                          .Left = 2,
                          .NormalAttribute = 15,
                          .LetterAttribute = 15,
                          .HighlightAttribute = 79}),
            3);
  EXPECT_EQ(console.beeps(), 0);
}

// Compares a click on item 2 with Down and Enter on a second console. The three attributes differ
// from each other, so a bar or first letter left in the wrong one shows up in the cells.
TEST(MenuSelector, AClickLeavesTheScreenAsEnterDoes) {
  ScriptedConsole byKey, byMouse;
  byKey.Push(Keys("Down Enter"));
  byMouse.Push(Keys("Click@4,4"));
  EXPECT_EQ(MenuSelector(byKey, kBlankItems,
                         {.Top = 2,
                          .Left = 2,
                          .NormalAttribute = 15,
                          .LetterAttribute = 14,
                          .HighlightAttribute = 112}),
            2);
  EXPECT_EQ(MenuSelector(byMouse, kBlankItems,
                         {.Top = 2,
                          .Left = 2,
                          .NormalAttribute = 15,
                          .LetterAttribute = 14,
                          .HighlightAttribute = 112}),
            2);
  EXPECT_EQ(byMouse.screen().cells(), byKey.screen().cells());
  // The cursor stays just right of the item drawn last, so this also catches a click that redraws
  // the items in another order.
  EXPECT_EQ(byMouse.screen().CursorRow(), byKey.screen().CursorRow());
  EXPECT_EQ(byMouse.screen().CursorColumn(), byKey.screen().CursorColumn());
}

// No mouse code passes for a key: its low byte never picks an item by first letter, and nothing
// but a left press on an item ends the menu or beeps.
TEST(MenuSelector, NoMouseCodeActsAsAKey) {
  ScriptedConsole console;
  int codes = 0;
  // Row 0 and column 0 stand for a position off the screen, so they are tried along with the 25
  // rows and 80 columns.
  for (int action = 0; action < 5; ++action)
    for (int row = 0; row <= 25; ++row)
      for (int column = 0; column <= 80; ++column) {
        const MouseEvent e{static_cast<MouseAction>(action), row, column};
        // The five items stand on rows 3 to 7. A left press there would end the menu and leave the
        // rest of the queue unread.
        const bool onItem = e.Action == MouseAction::kLeftPress && row >= 3 && row <= 7 &&
                            column >= 3 && column <= 2 + 5;
        if (onItem) continue;
        console.Push(MouseKey(e));
        ++codes;
      }
  console.Push(key::kEsc);
  // First-letter selection on; "Apple" is 5 wide, so items' text is columns 3 to 7.
  EXPECT_EQ(MenuSelector(console, kLetterItems,
                         {.Top = 2,
                          .Left = 2,
                          .NormalAttribute = 15,
                          .LetterAttribute = 15,
                          .HighlightAttribute = 79}),
            kMenuEscape);
  EXPECT_EQ(console.beeps(), 0);
  // One wait for each code and one for Esc: 5 x 26 x 81 = 10530 events less 25 skipped presses
  // gives 10505 codes and 10506 waits. A menu that ended early would have waited fewer times.
  EXPECT_EQ(console.waits(), codes + 1);
}

TEST(MenuSelector, FirstLetterSelectionOffBeepsEveryOtherKey) {
  ScriptedConsole console;
  console.Push(Keys("a Enter"));
  EXPECT_EQ(MenuSelector(console, kLetterItems,
                         {.Top = 2,
                          .Left = 2,
                          .NormalAttribute = 15,
                          .LetterAttribute = 0,
                          .HighlightAttribute = 79}),
            1)
      << "letter attribute 0";
  // The result alone proves nothing, since "a" would also choose item 1 if selection were on. The
  // beep shows that the letter was refused and that Enter made the choice.
  EXPECT_EQ(console.beeps(), 1);
  // One empty item turns first-letter selection off for the whole menu, even with a letter
  // attribute other than 0.
  std::vector<std::string> withEmpty = {"Apple", ""};
  console.Push(Keys("a Enter"));
  EXPECT_EQ(MenuSelector(console, withEmpty,
                         {.Top = 2,
                          .Left = 2,
                          .NormalAttribute = 15,
                          .LetterAttribute = 15,
                          .HighlightAttribute = 79}),
            1)
      << "an empty item";
  // One beep from each of the two menus, as the console is the same.
  EXPECT_EQ(console.beeps(), 2);
}

TEST(MenuSelector, DrawsFrameItemsAndHighlight) {
  ScriptedConsole console;
  Screen& s = console.screen();
  console.Push(Keys("Down Enter"));
  EXPECT_EQ(MenuSelector(console, {" One  ", " Two  ", " Longer item"},
                         {.Top = 4,
                          .Left = 10,
                          .NormalAttribute = 15,
                          .LetterAttribute = 14,
                          .HighlightAttribute = 112}),
            2);
  // The first item's six characters set the width: corners at columns 10 and 17, text in 11 to 16.
  EXPECT_TEXT(s, 4, 10, "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  // The blank after \xB3 also ends the hex escape; an item text beginning with a digit or a letter
  // from A to F would be read as part of it.
  EXPECT_TEXT(s, 5, 10, "\xB3 One  \xB3");
  // Twelve characters from column 11 reach column 22, across the side line at column 17.
  EXPECT_TEXT(s, 7, 11, " Longer item") << "a longer item runs over the frame";
  EXPECT_TEXT(s, 8, 10, "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
  // The bar covers the first character too, which loses its letter attribute while highlighted.
  EXPECT_ATTR(s, 6, 11, 16, 112) << "the chosen item stays highlighted";
  // Item 1 held the bar until Down, so this row also shows that both attributes come back when the
  // bar leaves.
  EXPECT_ATTR(s, 5, 11, 11, 14) << "first letter in the letter attribute";
  EXPECT_ATTR(s, 5, 12, 16, 15);
  // Row 6 rather than 5: the item the bar leaves is redrawn before the one it lands on.
  EXPECT_EQ(s.CursorRow(), 6);
  EXPECT_EQ(s.CursorColumn(), 17) << "just right of the last item drawn";
}

TEST(MenuSelector, EscapeLeavesNoItemHighlighted) {
  ScriptedConsole console;
  console.Push(Keys("Esc"));
  MenuSelector(console, kBlankItems,
               {.Top = 2,
                .Left = 2,
                .NormalAttribute = 15,
                .LetterAttribute = 15,
                .HighlightAttribute = 79});
  // The normal and letter attributes are equal here, so one value covers the whole of each row,
  // including item 1, where the bar stood.
  for (int r = 3; r <= 5; ++r) EXPECT_ATTR(console.screen(), r, 3, 8, 15);
}

TEST(MenuSelector, DrawsTheBarInTheAttributeGiven) {
  for (const int highlight : {0x07, 0x0F, 0x4F, 0x70, 0x8F}) {
    // A new console for each attribute, so that no cell from the previous round can satisfy the
    // check.
    ScriptedConsole console;
    console.Push(Keys("Enter"));
    MenuSelector(console, kBlankItems,
                 {.Top = 2,
                  .Left = 2,
                  .NormalAttribute = 15,
                  .LetterAttribute = 15,
                  .HighlightAttribute = highlight});
    EXPECT_ATTR(console.screen(), 3, 3, 8, highlight) << "no attribute is turned round";
  }
}

}  // namespace
}  // namespace lumeck::tui

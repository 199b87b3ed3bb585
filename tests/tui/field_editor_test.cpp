#include "tui/field_editor.h"

#include <gtest/gtest.h>

#include "support/keys.h"
#include "support/screen_asserts.h"
#include "tui/mouse.h"
#include "tui/scripted_console.h"

namespace lumeck::tui {
namespace {

using test::Keys;
using test::Text;

constexpr const char* kDigits = "0123456789. ";
// Holds no dot and no hyphen: in DisallowedCharacterBeeps the "A" of "A.-" is taken and the other
// two characters beep, which leaves the cursor at 1 with 2 beeps.
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZXabcdefghijklmnopqrstuvwxyz ";

// The length of start is the width of the field, since the test body builds a mask of as many
// blanks. The expected text must therefore be written at full width, trailing blanks included.
struct EditCase {
  const char* name;
  const char* start;
  test::KeySeq keys;  // ends with an exit key
  const char* text;
  // Counts from 0 and may equal the width: when five characters fill a five-cell field, the cursor
  // stands at 5, just past the last cell.
  int cursor;  // index of the cursor when the last key came
  int beeps;
};
// GoogleTest finds this overload through argument-dependent lookup and names the case in a failure
// message instead of dumping its bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class FieldEditorCases : public ::testing::TestWithParam<EditCase> {};

TEST_P(FieldEditorCases, TextCursorAndBeeps) {
  const EditCase& c = GetParam();
  ScriptedConsole console;
  console.Push(c.keys);
  // No case expects -1, so an editor that never waited for a key would fail the cursor check.
  int cursorAtLastWait = -1;
  // Runs before each key is taken and overwrites the value, so what remains is the cursor as the
  // closing key found it, after all the editing keys. The 10 must match the Column given below:
  // screen column 15 is index 5.
  console.OnWait = [&](const Screen& s) { cursorAtLastWait = s.CursorColumn() - 10; };
  std::string text = c.start;
  // A blank in the mask is a slot for one character, so here screen cells and text indexes match
  // one to one.
  const std::string mask(text.size(), ' ');
  // LastExit is left at its default, under which F1 does not end a field: "F1 Enter" beeps once
  // and then returns 1.
  const int exit = FieldEditor(
      console, text, {.Allowed = kLetters, .Mask = mask, .Row = 5, .Column = 10, .Attribute = 252});
  EXPECT_EQ(exit, 1) << "ended with Enter";
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(cursorAtLastWait, c.cursor);
  EXPECT_EQ(console.beeps(), c.beeps);
}

// The cursor can move one step past the text: in "AB" two Rights reach 2 and the third beeps.
// CtrlBackspace includes the cell under the cursor, so from index 2 it blanks 0 to 2 and the
// cursor stays. Insert pushes the last cell out only if it is blank: "AB   " takes an X, a full
// "ABCDE" beeps instead.
INSTANTIATE_TEST_SUITE_P(
    Editing, FieldEditorCases,
    ::testing::Values(
        EditCase{"OverwriteFillsThenBeeps", "     ", Text("ABCDEF") + Keys("Enter"), "ABCDE", 5, 1},
        EditCase{"InsertShiftsRight", "AB   ", Keys("Ins") + Text("X") + Keys("Enter"), "XAB  ", 1,
                 0},
        EditCase{"InsertOnFullTextBeeps", "ABCDE", Keys("Ins") + Text("X") + Keys("Enter"), "ABCDE",
                 0, 1},
        EditCase{"EndStopsAfterLastNonBlank", "AB   ", Keys("End Enter"), "AB   ", 2, 0},
        EditCase{"EndOnBlankFieldGoesToFirst", "     ", Keys("End Enter"), "     ", 0, 0},
        EditCase{"CtrlBackspaceBlanksThroughCursor", "ABCDE",
                 Keys("Right Right CtrlBackspace Enter"), "   DE", 2, 0},
        EditCase{"CtrlBackspaceAtEndBlanksAll", "ABCDE", Keys("End CtrlBackspace Enter"), "     ",
                 5, 0},
        EditCase{"CtrlEndBlanksFromCursor", "ABCDE", Keys("Right CtrlEnd Enter"), "A    ", 1, 0},
        EditCase{"CtrlHomeBlanksAll", "ABCDE", Keys("Right Right CtrlHome Enter"), "     ", 0, 0},
        EditCase{"BackspaceOnFirstIsSilent", "ABCDE", Keys("Backspace Enter"), "ABCDE", 0, 0},
        EditCase{"BackspacePullsLeft", "ABCDE", Keys("Right Right Backspace Enter"), "ACDE ", 1, 0},
        EditCase{"LeftOnFirstBeeps", "ABCDE", Keys("Left Enter"), "ABCDE", 0, 1},
        EditCase{"RightAtEndBeeps", "AB", Keys("Right Right Right Enter"), "AB", 2, 1},
        EditCase{"DelPastEndDoesNothing", "AB", Keys("End Del Enter"), "AB", 2, 0},
        EditCase{"DelPullsLeft", "ABCDE", Keys("Del Enter"), "BCDE ", 0, 0},
        EditCase{"HomeGoesToFirst", "ABCDE", Keys("End Home Enter"), "ABCDE", 0, 0},
        EditCase{"DisallowedCharacterBeeps", "     ", Text("A.-") + Keys("Enter"), "A    ", 1, 2},
        EditCase{"FunctionKeyNotEnabledBeeps", "     ", Keys("F1 Enter"), "     ", 0, 1}),
    [](const auto& info) { return info.param.name; });

// The field of those cases stands on row 5 from column 10.
INSTANTIATE_TEST_SUITE_P(
    Mouse, FieldEditorCases,
    ::testing::Values(
        EditCase{"ClickPlacesCursorAndTypingLandsThere", "     ",
                 Keys("Click@5,12") + Text("AB") + Keys("Enter"), "  AB ", 4, 0},
        EditCase{"ClickOnLastCell", "ABCDE", Keys("Click@5,14") + Text("X") + Keys("Enter"),
                 "ABCDX", 5, 0},
        EditCase{"ClickBackToFirst", "ABCDE", Keys("End Click@5,10 Enter"), "ABCDE", 0, 0},
        EditCase{"ClickInInsertMode", "AB   ", Keys("Ins Click@5,11") + Text("X") + Keys("Enter"),
                 "AXB  ", 2, 0},
        EditCase{"ClickBesideFieldIgnored", "ABCDE",
                 Keys("Right Click@5,9 Click@5,15 Click@4,12 Click@6,12 Click@0,0 Enter"), "ABCDE",
                 1, 0},
        EditCase{"RestOfMouseIgnored", "ABCDE",
                 Keys("Right RightClick@5,13 Release@5,13 WheelUp WheelDown@5,13 Enter"), "ABCDE",
                 1, 0}),
    [](const auto& info) { return info.param.name; });

// Esc does not undo: the editor writes into the caller's string, so a caller that wants the old
// value back has to keep its own copy.
TEST(FieldEditor, EscapeReturnsZeroAndKeepsTypedText) {
  ScriptedConsole console;
  console.Push(Text("12") + Keys("Esc"));
  std::string text = "     ";
  EXPECT_EQ(
      FieldEditor(console, text,
                  {.Allowed = kDigits, .Mask = "     ", .Row = 5, .Column = 12, .Attribute = 7}),
      0);
  EXPECT_EQ(text, "12   ");
}

TEST(FieldEditor, ExitKeyTableAndLastExit) {
  const auto& exits = ExitKeys();
  // A sample of the table, paired by position with the indexes below. The function keys stand in
  // blocks of ten, of which only the ends are checked: F1 to F10 at 11 to 20, then Shift from 21,
  // Ctrl from 31 and Alt from 41.
  const KeyCode expected[] = {27, 13,  10,  9,   -15, -72, -80,  -73,  -81, 7,
                              1,  -59, -68, -84, -93, -94, -103, -104, -113};
  const int index[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20, 21, 30, 31, 40, 41, 50};
  for (std::size_t i = 0; i < std::size(index); ++i) EXPECT_EQ(exits[index[i]], expected[i]);

  struct Case {
    // The highest exit number that may end the field. With 1, Tab (number 3) beeps and Enter ends;
    // with 8, PgDn still passes but CtrlG (number 9) beeps. The values 0, -1 and 60 let keys as
    // high as AltF10 or ShiftF3 through.
    int lastExit;
    test::KeySeq keys;
    int result;
    int beeps;
  };
  const Case cases[] = {{1, Keys("Tab Enter"), 1, 1},   {8, Keys("PgDn"), 8, 0},
                        {8, Keys("CtrlG Enter"), 1, 1}, {0, Keys("AltF10"), 50, 0},
                        {-1, Keys("ShiftF3"), 23, 0},   {50, Keys("CtrlF1"), 31, 0},
                        {60, Keys("AltF10"), 50, 0}};
  for (const Case& c : cases) {
    // A new console for each case, so that the beep count starts from zero.
    ScriptedConsole console;
    console.Push(c.keys);
    std::string text = "   ";
    EXPECT_EQ(FieldEditor(console, text,
                          {.Allowed = kDigits,
                           .Mask = "   ",
                           .Row = 1,
                           .Column = 1,
                           .Attribute = 7,
                           .LastExit = c.lastExit}),
              c.result)
        << c.lastExit;
    EXPECT_EQ(console.beeps(), c.beeps) << c.lastExit;
  }
}

TEST(FieldEditor, EmptyAllowedSetAcceptsNothing) {
  ScriptedConsole console;
  console.Push(Text("a1 ") + Keys("Enter"));
  std::string text = "   ";
  FieldEditor(console, text, {.Allowed = "", .Mask = "   ", .Row = 1, .Column = 1, .Attribute = 7});
  EXPECT_EQ(text, "   ");
  // One beep for each of the three characters, the blank among them, and none for Enter.
  EXPECT_EQ(console.beeps(), 3);
}

TEST(FieldEditor, AttributeCursorShapesAndRestore) {
  struct Case {
    DisplayType display;
    int attribute;
    int fieldAttribute;
    CursorShape overwrite, insert;
  };
  const Case cases[] = {{DisplayType::kColour, 252, 79, {6, 7}, {4, 7}},
                        {DisplayType::kFewColours, 7, 112, {11, 12}, {9, 12}}};
  for (const Case& c : cases) {
    ScriptedConsole console(c.display);
    Screen& s = console.screen();
    s.MoveCursor(20, 30);
    s.SetShape({1, 2});
    std::vector<CursorShape> shapes;
    console.OnWait = [&](const Screen& screen) { shapes.push_back(screen.Shape()); };
    console.Push(Keys("Ins Enter"));
    std::string text = "ab   ";
    FieldEditor(
        console, text,
        {.Allowed = kLetters, .Mask = "     ", .Row = 6, .Column = 12, .Attribute = c.attribute});
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0], c.overwrite);
    EXPECT_EQ(shapes[1], c.insert);
    EXPECT_EQ(s.CursorRow(), 20);
    EXPECT_EQ(s.CursorColumn(), 30);
    EXPECT_EQ(s.Shape(), (CursorShape{1, 2})) << "shape restored";
    EXPECT_ATTR(s, 6, 12, 16, c.fieldAttribute);
    EXPECT_TEXT(s, 6, 12, "ab   ");
  }
}

// Nothing of the mouse ends a field, beeps or types: afterwards the field takes keys as before.
TEST(FieldEditor, TheMouseNeverLeavesAField) {
  ScriptedConsole console;
  // Left presses on row 5 are left out because one on the field would move the cursor, and the "7"
  // typed below would no longer land in the first cell. Row 0 and column 0 stand for a place off
  // the screen.
  for (int action = 0; action < 5; ++action)
    for (int row = 0; row <= 25; ++row)
      for (int column = 0; column <= 80; ++column)
        if (action != static_cast<int>(MouseAction::kLeftPress) || row != 5)
          console.Push(MouseKey({static_cast<MouseAction>(action), row, column}));
  console.Push(Text("7") + Keys("Enter"));
  std::string text = "     ";
  EXPECT_EQ(
      FieldEditor(console, text,
                  {.Allowed = kDigits, .Mask = "     ", .Row = 5, .Column = 12, .Attribute = 7}),
      1);
  EXPECT_EQ(text, "7    ");
  EXPECT_EQ(console.beeps(), 0);
}

TEST(FieldEditor, MaskLiteralsAndSlots) {
  ScriptedConsole console;
  // The cursor steps over the colon by itself: five typed digits fill the five slots of a six-cell
  // mask, and the text never holds the colon.
  console.Push(Text("12345") + Keys("Enter"));
  std::string text = "     ";
  FieldEditor(console, text,
              {.Allowed = kDigits, .Mask = "  :   ", .Row = 3, .Column = 1, .Attribute = 7});
  EXPECT_EQ(text, "12345");
  EXPECT_TEXT(console.screen(), 3, 1, "12:345");
  // A click on a slot puts the cursor there; one on a literal of the mask does nothing.
  console.Push(Keys("Click@3,3 Click@3,5") + Text("9") + Keys("Enter"));
  FieldEditor(console, text,
              {.Allowed = kDigits, .Mask = "  :   ", .Row = 3, .Column = 1, .Attribute = 7});
  // Column 3 is the colon, so that click is ignored. Column 5 is the fifth mask cell but the
  // fourth slot, so the 9 replaces the 4 of "12345".
  EXPECT_EQ(text, "12395");
  EXPECT_EQ(console.beeps(), 0);
}

}  // namespace
}  // namespace lumeck::tui

/*
 * Plays scripted keys into the dialog for the POINTNET line and checks the line, the beeps and the
 * screen. Leaving the field with something typed writes the line at once, without waiting for Ok,
 * so many tests stop in the open dialog and look at the line there. Abort undoes such writes by
 * putting back a snapshot, which is taken at the start and again after help or an empty edit. Ok
 * lays the shown number out anew with one blank after the keyword, provided that the line has
 * room.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "screens/editors/dialog_menus.h"
#include "screens/editors/dialogs.h"
#include "support/keys.h"
#include "support/menus.h"
#include "support/screen_asserts.h"
#include "text/fixed_text.h"
#include "tui/scripted_console.h"

namespace lumeck::editors {
namespace {

using test::Keys;
using test::Text;
using text::Fit;

// The dialog's items by label.
const test::KeySeq kEdit = test::ChooseItem(ValueItems(), " Edit");
const test::KeySeq kHelp = test::ChooseItem(ValueItems(), " Help");
const test::KeySeq kAbort = test::ChooseItem(ValueItems(), " Abort");
const test::KeySeq kOk = test::ChooseItem(ValueItems(), " Ok");

// The line's 14 characters are 8 for the keyword, one blank and 5 digits.
std::string Pointnet(const std::string& text) { return Fit(text, 14); }

class PointnetEditorTest : public ::testing::Test {
 protected:
  // The script must end the dialog with its last key; keys left over mean that it ended too soon.
  void Run(const test::KeySeq& keys) {
    console.Push(keys);
    PointnetEditor(app);
    EXPECT_EQ(console.Pending(), 0u);
  }
  // The script must leave the dialog open. What the line holds after the throw was therefore
  // stored by the edit itself and not by Ok.
  void RunUntilWaiting(const test::KeySeq& keys) {
    console.Push(keys);
    EXPECT_THROW(PointnetEditor(app), tui::ScriptExhausted);
  }
  std::string& line() { return app.ControlFile.PointnetLine; }
  const tui::Screen& screen() const { return console.screen(); }

  tui::ScriptedConsole console;
  kit::App app{console, false};
};

TEST_F(PointnetEditorTest, NoLineShowsNothingAndOkAddsNone) {
  RunUntilWaiting({});
  EXPECT_TEXT(screen(), 5, 35, "          ");
  // A second dialog on the same app. Esc, Left and Right must neither end it nor move the bar, or
  // the keys of kOk would land on another item.
  Run(Keys("Esc Left Right") + kOk);
  EXPECT_EQ(line(), std::string(14, ' '));
  EXPECT_FALSE(ctlfile::IsDefined(app.ControlFile, ctlfile::Keyword::kPointnet));
}

// One edit, checked while the dialog is still open. The stored text is compared as it stands,
// without Pointnet(), so it must spell out all 14 characters with their blanks.
struct EditCase {
  const char* name;
  test::KeySeq keys;  // " Edit  " chosen, then the field's keys
  const char* stored;
  const char* shown;  // at row 5 from column 36
  int beeps = 0;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class PointnetEditCases : public PointnetEditorTest,
                          public ::testing::WithParamInterface<EditCase> {};

TEST_P(PointnetEditCases, StoresTheFieldAsTypedAndShowsIt) {
  const EditCase& c = GetParam();
  RunUntilWaiting(kEdit + c.keys);
  EXPECT_EQ(line(), c.stored);
  EXPECT_TEXT(screen(), 5, 36, c.shown);
  EXPECT_EQ(console.beeps(), c.beeps);
  // The highlight on the first item shows that the key which left the field was used up there and
  // did not move the bar too, which matters for Tab and Down.
  EXPECT_ATTR(screen(), 8, 2, 8, 0x4F) << "back in the menu";
}

// The field's 5 characters go in as they lie: two Rights and a 5 give "  5  ", hence "POINTNET   5
// ". In OnlyDigits the letter, the dot and the blank each beep, so 3 beeps and a lone 7; in
// SixthDigitBeeps the 6 finds the field full.
INSTANTIATE_TEST_SUITE_P(
    Edits, PointnetEditCases,
    ::testing::Values(
        EditCase{"Enter", Text("100") + Keys("Enter"), "POINTNET 100  ", "100      "},
        EditCase{"EscStoresToo", Text("100") + Keys("Esc"), "POINTNET 100  ", "100  "},
        EditCase{"FiveDigitsFillTheLine", Text("12345") + Keys("Enter"), "POINTNET 12345", "12345"},
        EditCase{"SixthDigitBeeps", Text("123456") + Keys("Tab"), "POINTNET 12345", "12345", 1},
        EditCase{"LeadingBlanksKept", Keys("Right Right 5 Enter"), "POINTNET   5  ", "5    "},
        EditCase{"OnlyDigits", Keys("a . Space 7 Down"), "POINTNET 7    ", "7    ", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointnetEditorTest, OkStoresTheShownNumberWithOneBlank) {
  // The edit stores "POINTNET   5  " first, as LeadingBlanksKept shows; Ok then closes the gap to
  // one blank.
  Run(kEdit + Keys("Right Right 5 Enter") + kOk);
  EXPECT_EQ(line(), Pointnet("POINTNET 5"));
  EXPECT_TRUE(ctlfile::IsDefined(app.ControlFile, ctlfile::Keyword::kPointnet));
}

TEST_F(PointnetEditorTest, EmptyEditChangesNothing) {
  line() = Pointnet("POINTNET 42");
  // The field opens empty, so Enter straight away must mean "keep 42" and not "store blanks".
  RunUntilWaiting(kEdit + Keys("Enter"));
  EXPECT_EQ(line(), Pointnet("POINTNET 42"));
  EXPECT_TEXT(screen(), 5, 36, "42   ");
}

// The keys must end in Abort, because the test runs the dialog to its end and then compares the
// line with the snapshot put back.
struct SnapshotCase {
  const char* name;
  const char* start;
  test::KeySeq keys;  // ending in " Abort "
  const char* restored;
};

void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.name; }

class PointnetSnapshotCases : public PointnetEditorTest,
                              public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(PointnetSnapshotCases, AbortGoesBackToTheLatestSnapshot) {
  const SnapshotCase& c = GetParam();
  line() = Pointnet(c.start);
  Run(c.keys);
  EXPECT_EQ(line(), Pointnet(c.restored));
}

// Both scripts finish in the menu, so they can be strung together. They have to stand below kEdit,
// since objects at namespace scope in one file are initialised from top to bottom.
const test::KeySeq kStore100 = kEdit + Text("100") + Keys("Enter");
const test::KeySeq kStore200 = kEdit + Text("200") + Keys("Enter");

// A store does not renew the snapshot: 7, then 100, then 200, and Abort still gives 7. Help does:
// 100 is stored, help is read, 200 is stored, and Abort gives 100. An empty edit does so as well.
INSTANTIATE_TEST_SUITE_P(
    Snapshots, PointnetSnapshotCases,
    ::testing::Values(
        SnapshotCase{"AbortAtOnce", "POINTNET 7", kAbort, "POINTNET 7"},
        SnapshotCase{"StoresUndone", "POINTNET 7", kStore100 + kStore200 + kAbort, "POINTNET 7"},
        SnapshotCase{"EmptiedAgain", "", kStore100 + kAbort, ""},
        SnapshotCase{"TakenAgainAfterHelp", "", kStore100 + kHelp + Keys("x") + kStore200 + kAbort,
                     "POINTNET 100"},
        SnapshotCase{"TakenAgainAfterAnEmptyEdit", "", kStore100 + kEdit + Keys("Enter") + kAbort,
                     "POINTNET 100"}),
    [](const auto& info) { return std::string(info.param.name); });

struct OkCase {
  const char* name;
  const char* start;
  const char* after;
};

void PrintTo(const OkCase& c, std::ostream* os) { *os << c.name; }

class PointnetOkCases : public PointnetEditorTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(PointnetOkCases, OkAtOnce) {
  line() = Pointnet(GetParam().start);
  Run(kOk);
  EXPECT_EQ(line(), Pointnet(GetParam().after));
}

// "POINTNET123456" already takes 8 + 6 = 14 characters, so a blank would need a 15th. A bare
// keyword must come through Ok unchanged, and a blank line must not gain one.
INSTANTIATE_TEST_SUITE_P(
    Lines, PointnetOkCases,
    ::testing::Values(OkCase{"Undefined", "", ""},
                      OkCase{"KeywordAloneStaysDefined", "POINTNET", "POINTNET"},
                      OkCase{"InnerBlanksShrink", "POINTNET   5", "POINTNET 5"},
                      OkCase{"FiveDigits", "POINTNET 12345", "POINTNET 12345"},
                      // Storing "POINTNET " before it would cut the last digit.
                      OkCase{"NoBlankAfterKeywordKept", "POINTNET123456", "POINTNET123456"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointnetEditorTest, HelpShowsTopicThreeThenTheDialog) {
  line() = Pointnet("POINTNET 100");
  std::vector<std::string> firstLines;
  console.OnWait = [&](const tui::Screen& s) { firstLines.push_back(s.Text(5, 3, 21)); };
  RunUntilWaiting(kHelp + Keys("Down"));
  // Two waits to choose Help, one in the help text and one back in the dialog, so index 2 is the
  // help text.
  ASSERT_EQ(firstLines.size(), 4u);
  EXPECT_EQ(firstLines[2], "POINTNET [Net Number]");
  EXPECT_TEXT(screen(), 5, 36, "100");
}

TEST_F(PointnetEditorTest, Layout) {
  line() = Pointnet("POINTNET 100");
  RunUntilWaiting(kEdit);
  const tui::Screen& s = screen();
  // Value box rows 4 to 6, columns 34 to 45; menu frame rows 7 to 12, columns 1 to 9.
  test::ExpectBox(s, 4, 34, 6, 45);
  test::ExpectBox(s, 7, 1, 12, 9);
  EXPECT_TEXT(s, 8, 2, " Edit  ");
  EXPECT_TEXT(s, 9, 2, " Help  ");
  EXPECT_TEXT(s, 10, 2, " Abort ");
  EXPECT_TEXT(s, 11, 2, " Ok    ");
  // Five columns, 36 to 40, one for each digit the line can hold; the rest of the box's inside
  // keeps the normal colour.
  EXPECT_ATTR(s, 5, 36, 40, 0x4F) << "the field over the shown value";
  EXPECT_ATTR(s, 5, 41, 44, 0x0F);
  EXPECT_TEXT(s, 5, 36, "     ") << "the field starts empty";
  EXPECT_EQ(s.CursorRow(), 5);
  EXPECT_EQ(s.CursorColumn(), 36);
}

}  // namespace
}  // namespace lumeck::editors

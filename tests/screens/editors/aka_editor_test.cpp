#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/app.h"
#include "kit/frame.h"
#include "screens/editors/address_list_editor.h"
#include "screens/editors/dialogs.h"
#include "support/keys.h"
#include "support/screen_asserts.h"
#include "text/fixed_text.h"
#include "tui/scripted_console.h"

namespace lumeck::editors {
namespace {

using test::Keys;
using test::KeySeq;
using test::Text;

// List screen items: the bar starts on " Add    "; Up wraps round to " Done   ".
const KeySeq kAdd = Keys("Enter");
const KeySeq kEdit = Keys("Down Enter");
const KeySeq kDelete = Keys("Down Down Enter");
const KeySeq kHelp = Keys("Down Down Down Enter");
const KeySeq kDone = Keys("Up Enter");
// Address dialog items.
const KeySeq kZone = Keys("Enter");
const KeySeq kNet = Keys("Down Enter");
const KeySeq kNode = Keys("Down Down Enter");
const KeySeq kStore = Keys("Up Enter");
// Confirmation.
const KeySeq kNo = Keys("Enter");
const KeySeq kYes = Keys("Down Enter");

KeySeq Pick(int entry) {
  KeySeq keys;
  for (int i = 1; i < entry; ++i) keys = keys + Keys("Down");
  return keys + Keys("Enter");
}

KeySeq Type(const KeySeq& item, std::string_view value) {
  return item + Text(value) + Keys("Enter");
}

std::string Line(std::string_view text) { return text::Fit(text, ctlfile::kAkaWidth); }

constexpr const ctlfile::KeywordFamily& kAka = ctlfile::FamilyOf(ctlfile::Keyword::kAka);
void AkaEditor(kit::App& app) { AddressListEditor(app, kAka); }
std::string AkaLabel(int entry) { return EntryLabel(kAka, entry); }

// One dialog run on a scripted console.
struct Harness {
  // The AKA lines.
  void SetAkas(const std::vector<std::string>& lines) {
    ctlfile::ControlFile& file = app.ControlFile;
    file.AkaCount = static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) file.AkaLines[i] = Line(lines[i]);
  }
  void SetNumberedAkas(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("AKA 2:" + std::to_string(i) + "/1");
    SetAkas(lines);
  }

  // Runs the dialog on `keys` and expects it back at the keyword menu with every key used.
  void RunToEnd(const KeySeq& keys) {
    console.Push(keys);
    AkaEditor(app);
    EXPECT_EQ(console.Pending(), 0u);
  }
  // Runs the dialog until the keys run out; it must still be waiting then.
  void RunUntilWaiting(const KeySeq& keys) {
    console.Push(keys);
    EXPECT_THROW(AkaEditor(app), tui::ScriptExhausted);
  }
  const tui::Screen& screen() const { return console.screen(); }

  tui::ScriptedConsole console;
  kit::App app{console, false};
};

class AkaEditorTest : public ::testing::Test, protected Harness {};

TEST(AddressFields, Parts) {
  struct Case {
    const char* text;
    const char* zone;
    const char* net;
    const char* node;
  } cases[] = {
      {"2:120/7          ", "    2", "  120", "    7"},
      {"120/7            ", "     ", "  120", "    7"},
      {"2:120            ", "    2", "  120", "     "},
      {"                 ", "     ", "     ", "     "},
      {" 2 : 120 / 7     ", "    2", "  120", "    7"},
      {"12345:12345/12345", "12345", "12345", "12345"},
      {"1234567:1/1      ", "1234567", "    1", "    1"},  // a long part is kept whole
  };
  for (const Case& c : cases) {
    const edits::AddressParts parts = edits::AddressFields(c.text, 5);
    EXPECT_EQ(parts[0], c.zone) << c.text;
    EXPECT_EQ(parts[1], c.net) << c.text;
    EXPECT_EQ(parts[2], c.node) << c.text;
  }
}

TEST(AkaLabel, NumberRightJustifiedInThree) {
  EXPECT_EQ(AkaLabel(1), " Aka   1 ");
  EXPECT_EQ(AkaLabel(10), " Aka  10 ");
}

TEST_F(AkaEditorTest, NoLinesShowsNoneAndRefusesEditAndDelete) {
  const ctlfile::ControlFile before = app.ControlFile;
  RunToEnd(kEdit + kDelete + kDone);
  EXPECT_EQ(app.ControlFile, before);
  EXPECT_TEXT(screen(), 2, 38, "Aka");
  EXPECT_EQ(screen().At(1, 36).Ch, 218);
  EXPECT_EQ(screen().At(3, 42).Ch, 217);
  EXPECT_TEXT(screen(), 5, 38, "None");
  EXPECT_ATTR(screen(), 5, 38, 41, 0x0F);
  EXPECT_EQ(screen().At(4, 34).Ch, 218);
  EXPECT_EQ(screen().At(6, 44).Ch, 217);
  EXPECT_TEXT(screen(), 5, 2, " Add    ");
  EXPECT_TEXT(screen(), 9, 2, " Done   ");
}

TEST_F(AkaEditorTest, TenEntriesFillTheListAndRefuseAdd) {
  SetNumberedAkas(10);
  const ctlfile::ControlFile before = app.ControlFile;
  RunToEnd(kAdd + kDone);
  EXPECT_EQ(app.ControlFile, before);
  for (int i = 1; i <= 10; ++i) EXPECT_TEXT(screen(), 4 + i, 35, AkaLabel(i));
  EXPECT_TEXT(screen(), 5, 42, "1");
  EXPECT_TEXT(screen(), 14, 41, "10");
  EXPECT_EQ(screen().At(15, 34).Ch, 192);
  EXPECT_EQ(screen().At(15, 44).Ch, 217);
}

TEST(AkaEditor, AddStoresTheTypedAddress) {
  struct Case {
    KeySeq zoneKeys;
    const char* shownZone;  // as the dialog shows it before " Done  "
    const char* line;
  } cases[] = {
      {Text("2"), "2    ", "AKA 2:120/7"},
      // Typed after two blanks: shown as typed, stored without them.
      {Keys("Right Right 2"), "  2  ", "AKA 2:120/7"},
      {Text("12345"), "12345", "AKA 12345:120/7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Harness h;
    h.SetAkas({"AKA 1:1/1", "AKA 1:1/2"});
    std::string shownZone;
    h.console.OnWait = [&](const tui::Screen& s) { shownZone = s.Text(5, 12, 5); };
    h.RunToEnd(kAdd + kZone + c.zoneKeys + Keys("Enter") + Type(kNet, "120") + Type(kNode, "7") +
               kStore);
    EXPECT_EQ(shownZone, c.shownZone);
    const ctlfile::ControlFile& file = h.app.ControlFile;
    EXPECT_EQ(file.AkaCount, 3);
    EXPECT_EQ(file.AkaLines[2], Line(c.line));
    EXPECT_EQ(file.AkaLines[1], Line("AKA 1:1/2"));
    EXPECT_TRUE(text::IsAllBlanks(h.screen().Text(2, 1, 80))) << "the screen is cleared";
  }
}

TEST(AkaEditor, EditShowsTheSplitAddressAndRefusesDoneWhileAPartIsEmpty) {
  struct Case {
    const char* line;
    const char* zone;
    const char* net;
    const char* node;
    KeySeq fill;  // the item that completes the address
    const char* stored;
  } cases[] = {
      {"AKA 120/7", "     ", "  120", "    7", kZone, "AKA 3:120/7"},
      {"AKA 2:120", "    2", "  120", "     ", kNode, "AKA 2:120/3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Harness shown;
    shown.SetAkas({"AKA 1:1/1", c.line});
    shown.RunUntilWaiting(kEdit + Pick(2));
    EXPECT_TEXT(shown.screen(), 5, 12, c.zone);
    EXPECT_TEXT(shown.screen(), 6, 12, c.net);
    EXPECT_TEXT(shown.screen(), 7, 12, c.node);

    Harness stored;
    stored.SetAkas({"AKA 1:1/1", c.line});
    // The first Done is refused: the keys after it reach the dialog.
    stored.RunToEnd(kEdit + Pick(2) + kStore + Type(c.fill, "3") + kStore);
    const ctlfile::ControlFile& file = stored.app.ControlFile;
    EXPECT_EQ(file.AkaCount, 2);
    EXPECT_EQ(file.AkaLines[0], Line("AKA 1:1/1"));
    EXPECT_EQ(file.AkaLines[1], Line(c.stored));
  }
}

// A part too long for its field shows whole until its field opens; then nothing of it shows
// beside the field.
TEST(AkaEditor, NothingOfALongPartShowsBesideItsOpenField) {
  Harness longPart, shortPart;
  longPart.SetAkas({"AKA 2:50201234567/1"});
  shortPart.SetAkas({"AKA 2:5/1"});
  std::vector<tui::Screen> waits;
  longPart.console.OnWait = [&](const tui::Screen& s) { waits.push_back(s); };
  longPart.RunUntilWaiting(kEdit + Pick(1) + kNet);
  const auto dialog = std::find_if(waits.begin(), waits.end(), [](const tui::Screen& s) {
    return s.Text(5, 2, 7) == " Zone  ";
  });
  ASSERT_NE(dialog, waits.end());
  EXPECT_TEXT(*dialog, 6, 12, "50201234567") << "the address dialog shows it whole";
  shortPart.RunUntilWaiting(kEdit + Pick(1) + kNet);
  EXPECT_TRUE(test::SameCells(longPart.screen(), shortPart.screen(), 6, 17, 80));
}

TEST(AkaEditor, EditKeepsWhatTheFieldsCannotShow) {
  struct Case {
    const char* line;
    KeySeq keys;  // after the pick of entry 1, before the final Done
    const char* shownZone;
    const char* stored;
  } cases[] = {
      // The edited address replaces the first one; the others stay on the line.
      {"AKA 1:1/1 2:2/2 3:3/3", Type(kNode, "9"), "    1", "AKA 1:1/9 2:2/2 3:3/3"},
      {"AKA 1:1/1  2:2/2", Type(kZone, "4"), "4    ", "AKA 4:1/1 2:2/2"},
      {"AKA  2:2/2 3:3/3", KeySeq{}, "    2", "AKA 2:2/2 3:3/3"},
      // A part longer than the field is stored again whole unless it is retyped.
      {"AKA 1234567:1/1", Type(kNode, "5"), "1234567", "AKA 1234567:1/5"},
      // Done is refused while the line would overflow; a shorter part is then accepted.
      {"AKA 1:1/1 2:2/2 3:3/3", Type(kZone, "12345") + kStore + Type(kZone, "7"), "7    ",
       "AKA 7:1/1 2:2/2 3:3/3"},
      // No complete address fits beside all the others: Done keeps those that fit rather than
      // holding the operator in the dialog for good.
      {"AKA 1/1 2:2/2 3:3/3 4:4/", Type(kZone, "1"), "1    ", "AKA 1:1/1 2:2/2 3:3/3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Harness h;
    h.SetAkas({c.line});
    std::string shownZone;
    h.console.OnWait = [&](const tui::Screen& s) {
      shownZone = s.Text(5, 12, static_cast<int>(std::string_view(c.shownZone).size()));
    };
    h.RunToEnd(kEdit + Pick(1) + c.keys + kStore);
    EXPECT_EQ(shownZone, c.shownZone);
    EXPECT_EQ(h.app.ControlFile.AkaLines[0], Line(c.stored));
  }
}

TEST_F(AkaEditorTest, AddressDialogLayoutAndField) {
  SetNumberedAkas(1);
  RunUntilWaiting(kAdd + Type(kZone, "2") + kNet + Text("12"));
  EXPECT_EQ(app.ControlFile.AkaCount, 2) << "the count grows as soon as Add is chosen";
  const tui::Screen& s = screen();
  EXPECT_TEXT(s, 2, 38, "Aka");
  EXPECT_EQ(s.At(4, 1).Ch, 218);
  EXPECT_EQ(s.At(9, 9).Ch, 217);
  EXPECT_EQ(s.At(4, 10).Ch, 218);
  EXPECT_EQ(s.At(9, 18).Ch, 217);
  EXPECT_TEXT(s, 5, 2, " Zone  ");
  EXPECT_TEXT(s, 8, 2, " Done  ");
  EXPECT_TEXT(s, 5, 12, "2    ");
  EXPECT_ATTR(s, 5, 12, 16, 0x0F);
  EXPECT_TEXT(s, 6, 12, "12   ");
  EXPECT_ATTR(s, 6, 12, 16, 0x4F);  // the field's own attribute
  EXPECT_EQ(s.CursorRow(), 6);
  EXPECT_EQ(s.CursorColumn(), 14);
}

TEST_F(AkaEditorTest, FieldIsLeftOnlyWithDigitsTyped) {
  SetNumberedAkas(1);
  // Esc and Enter on an empty field, then a letter and a full stop: the field keeps waiting.
  RunToEnd(kAdd + kZone + Keys("Esc Enter a .") + Text("3") + Keys("Esc Enter") + Type(kNet, "4") +
           Type(kNode, "5") + kStore);
  EXPECT_EQ(console.beeps(), 2);
  EXPECT_EQ(app.ControlFile.AkaLines[1], Line("AKA 3:4/5"));
}

TEST_F(AkaEditorTest, DeleteClosesUpTheList) {
  SetAkas({"AKA 1:1/1", "AKA 2:2/2", "AKA 3:3/3"});
  RunUntilWaiting(kDelete + Pick(1) + kYes);
  const ctlfile::ControlFile& file = app.ControlFile;
  EXPECT_EQ(file.AkaCount, 2);
  EXPECT_EQ(file.AkaLines[0], Line("AKA 2:2/2"));
  EXPECT_EQ(file.AkaLines[1], Line("AKA 3:3/3"));
  EXPECT_EQ(file.AkaLines[2], Line("")) << "the freed slot is blank, as in the other lists";
  // Back on the list screen with two labels.
  EXPECT_TEXT(screen(), 5, 35, AkaLabel(1));
  EXPECT_TEXT(screen(), 6, 35, AkaLabel(2));
  EXPECT_EQ(screen().At(7, 34).Ch, 192);
  EXPECT_TEXT(screen(), 5, 2, " Add    ");
  // What moved up is what Edit then shows for its new place.
  RunUntilWaiting(kEdit + Pick(1));
  EXPECT_TEXT(screen(), 5, 12, "    2");
  EXPECT_TEXT(screen(), 6, 12, "    2");
  EXPECT_TEXT(screen(), 7, 12, "    2");
}

TEST_F(AkaEditorTest, DeletingTheOnlyEntryLeavesNone) {
  SetAkas({"AKA 1:1/1"});
  RunToEnd(kDelete + Pick(1) + kYes + kDone);
  EXPECT_EQ(app.ControlFile.AkaCount, 0);
  EXPECT_EQ(app.ControlFile.AkaLines[0], Line(""));
  EXPECT_TEXT(screen(), 5, 38, "None");
}

TEST_F(AkaEditorTest, NoChangesNothingAndReturnsToTheList) {
  SetAkas({"AKA 1:1/1", "AKA 2:2/2"});
  const ctlfile::ControlFile before = app.ControlFile;
  RunUntilWaiting(kDelete + Pick(2) + kNo);
  EXPECT_EQ(app.ControlFile, before);
  EXPECT_TEXT(screen(), 5, 2, " Add    ");
  EXPECT_TEXT(screen(), 6, 35, AkaLabel(2));
  EXPECT_EQ(screen().At(7, 34).Ch, 192) << "the confirmation is gone";
  EXPECT_EQ(screen().At(8, 28).Ch, kit::kPatternChar);
}

TEST_F(AkaEditorTest, HelpReturnsToTheList) {
  SetAkas({"AKA 1:1/1"});
  bool helpShown = false;
  console.OnWait = [&](const tui::Screen& s) {
    helpShown = helpShown || s.Text(5, 3, 29) == "AKA [Net]/[Node] [Net]/[Node]";
  };
  RunUntilWaiting(kHelp + Keys("x"));
  EXPECT_TRUE(helpShown);
  EXPECT_TEXT(screen(), 5, 2, " Add    ");
  EXPECT_TEXT(screen(), 5, 35, AkaLabel(1));
}

TEST(AkaEditor, ConfirmationStandsUnderThePickList) {
  for (int count : {3, 10}) {
    SCOPED_TRACE(count);
    Harness h;
    h.SetNumberedAkas(count);
    h.RunUntilWaiting(kDelete + Keys("Up Enter"));  // the last entry
    const tui::Screen& s = h.screen();
    // The pick list in place of the list, the title box drawn again.
    EXPECT_EQ(s.At(1, 36).Ch, 218);
    EXPECT_TEXT(s, 2, 38, "Aka");
    EXPECT_EQ(s.At(4, 34).Ch, 218);
    EXPECT_EQ(s.At(count + 5, 44).Ch, 217);
    EXPECT_TEXT(s, count + 4, 35, AkaLabel(count));
    EXPECT_ATTR(s, count + 4, 35, 43, 0x4F);  // the chosen label stays highlighted
    // The question and its No/Yes menu, just under the pick list.
    EXPECT_EQ(s.At(count + 6, 28).Ch, 218);
    EXPECT_EQ(s.At(count + 8, 49).Ch, 217);
    EXPECT_TEXT(s, count + 7, 30, " Delete this Aka? ");
    EXPECT_EQ(s.At(count + 9, 36).Ch, 218);
    EXPECT_TEXT(s, count + 10, 37, " No  ");
    EXPECT_TEXT(s, count + 11, 37, " Yes ");
    EXPECT_EQ(s.At(count + 12, 42).Ch, 217);
    EXPECT_EQ(h.app.ControlFile.AkaCount, count);
  }
}

}  // namespace
}  // namespace lumeck::editors

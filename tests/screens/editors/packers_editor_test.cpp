/*
 * Runs the list editor on the packer lines: adding, editing, deleting, paging, help and refused
 * input. Harness fills a control file with numbered lines, queues keys on a scripted console and
 * calls LineListEditor, which returns on Done or is cut off by tui::ScriptExhausted; the tests
 * then read the file, the page and the screen. Key sequences are joined with + and rely on where
 * each menu's bar starts, so a new item order or starting item breaks them. The page lives in
 * app.PackerPage and carries over between runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/app.h"
#include "kit/frame.h"
#include "screens/editors/dialogs.h"
#include "screens/editors/line_list_editor.h"
#include "support/keys.h"
#include "support/screen_asserts.h"
#include "text/fixed_text.h"
#include "tui/scripted_console.h"

namespace lumeck::editors {
namespace {

using test::Keys;
using test::KeySeq;
using test::Text;

constexpr const char* kPreviousPage = "        Previous page       ";
constexpr const char* kNextPage = "          Next page         ";

// Packers screen items: the bar starts on " Add    "; Up wraps round to " Done   ".
const KeySeq kAdd = Keys("Enter");
// The items run Add, Edit, Delete, Help, Done. These scripts count from Add, so the bar must be
// back there whenever the packers screen returns.
const KeySeq kEdit = Keys("Down Enter");
const KeySeq kDelete = Keys("Down Down Enter");
const KeySeq kHelp = Keys("Down Down Down Enter");
const KeySeq kDone = Keys("Up Enter");
// Pick list: item 1 is the previous-page row, item 17 the next-page row.
const KeySeq kPrevious = Keys("Enter");
// Up wraps round from item 1 to item 17. kNext + kNext works because the bar is on item 1 again
// after a page turn.
const KeySeq kNext = Keys("Up Enter");
// The confirmation's bar starts on No, so Enter alone keeps the line.
const KeySeq kNo = Keys("Enter");
const KeySeq kYes = Keys("Down Enter");

// The pick-list row of item `item` (2 to 16 are lines).
KeySeq PickItem(int item) {
  // Presses Down item - 1 times. An item stands for entry 15 * page + item - 1, so item 5 on page
  // 1 is entry 19, stored in PackerLines[18].
  KeySeq keys;
  for (int i = 1; i < item; ++i) keys = keys + Keys("Down");
  return keys + Keys("Enter");
}

std::string Line(std::string_view text) { return text::Fit(text, ctlfile::kPackerWidth); }
// The number shows which entry ended up where after a change. The field refuses a typed colon, so
// such lines can only be put in directly, as Harness does.
std::string Numbered(int entry) { return Line("1:" + std::to_string(entry) + " ARC A"); }

struct Harness {
  // Entries count from 1, their indexes from 0. page may lie past the last line; the editor then
  // has to bring it back.
  explicit Harness(int count = 0, int page = 0) {
    app.ControlFile.PackerCount = count;
    for (int i = 1; i <= count; ++i) app.ControlFile.PackerLines[i - 1] = Numbered(i);
    app.PackerPage = page;
  }
  // For scripts that end in Done. Without it the exception escapes and fails the test; keys left
  // over mean that the editor returned too soon.
  void RunToEnd(const KeySeq& keys) {
    console.Push(keys);
    LineListEditor(app, ctlfile::FamilyOf(ctlfile::Keyword::kPackers));
    EXPECT_EQ(console.Pending(), 0u);
  }
  void RunUntilWaiting(const KeySeq& keys) {
    console.Push(keys);
    EXPECT_THROW(LineListEditor(app, ctlfile::FamilyOf(ctlfile::Keyword::kPackers)),
                 tui::ScriptExhausted);
  }
  const tui::Screen& screen() const { return console.screen(); }
  const ctlfile::ControlFile& file() const { return app.ControlFile; }

  // Must stay above app, which is initialised with it.
  tui::ScriptedConsole console;
  kit::App app{console, false};
};

// The list of page `page` as the packers screen and the pick list show it.
void ExpectPage(const Harness& h, int page) {
  EXPECT_EQ(h.app.PackerPage, page);
  EXPECT_TEXT(h.screen(), 5, 26, kPreviousPage);
  EXPECT_TEXT(h.screen(), 21, 26, kNextPage);
  // Row 5 + i shows entry 15 * page + i: on page 1, row 6 is entry 16. All 15 rows are compared,
  // so the unused rows of a part-filled page must match what the file holds there.
  for (int i = 1; i <= 15; ++i)
    EXPECT_TEXT(h.screen(), 5 + i, 26, h.file().PackerLines[15 * page + i - 1]) << "row " << 5 + i;
}

// A page holds 15 lines and pages count from 0, so the sixteenth line starts page 1, and an empty
// list still has page 0. A page that exists is left alone; one past the end becomes the last, as
// page 2 of 30 lines becomes 1.
TEST(PackerPages, LastPageAndFitting) {
  const struct {
    int count, last;
  } lastPages[] = {{0, 0}, {1, 0}, {15, 0}, {16, 1}, {30, 1}, {31, 2}, {45, 2}, {46, 3}, {60, 3}};
  for (const auto& c : lastPages) EXPECT_EQ(LastPackerPage(c.count), c.last) << c.count;
  const struct {
    int page, count, fitted;
  } fits[] = {{1, 15, 0}, {3, 5, 0}, {2, 0, 0}, {3, 50, 3}, {2, 31, 2}, {2, 30, 1}, {1, 16, 1}};
  for (const auto& c : fits)
    EXPECT_EQ(FitPackerPage(c.page, c.count), c.fitted) << c.page << " " << c.count;
}

TEST(PackersEditor, NoLinesShowsNone) {
  Harness h;
  // With no lines, Edit and Delete must come straight back to the packers screen. If a pick list
  // opened, the keys after it would go to the wrong menu.
  h.RunToEnd(kEdit + kDelete + kDone);
  EXPECT_EQ(h.file(), ctlfile::ControlFile{});
  EXPECT_TEXT(h.screen(), 2, 31, "Packers/EndPackers");
  EXPECT_EQ(h.screen().At(1, 29).Ch, 218);
  EXPECT_EQ(h.screen().At(3, 50).Ch, 217);
  EXPECT_TEXT(h.screen(), 5, 38, "None");
  EXPECT_EQ(h.screen().At(4, 34).Ch, 218);
  EXPECT_EQ(h.screen().At(6, 44).Ch, 217);
  EXPECT_EQ(h.screen().At(4, 24).Ch, kit::kPatternChar) << "no list box";
  EXPECT_TEXT(h.screen(), 5, 2, " Add    ");
  EXPECT_TEXT(h.screen(), 9, 2, " Done   ");
}

TEST(PackersEditor, AddOpensTheFieldOnTheNewLinesRow) {
  // The new line is entry count + 1, on page count / 15 and row 6 + count % 15: with 20 lines that
  // is entry 21, page 1, row 11. The runs start from page 2, which is none of the expected pages,
  // so Add itself must turn to the right one.
  const struct {
    int count, page, row;
  } cases[] = {{0, 0, 6}, {3, 0, 9}, {15, 1, 6}, {20, 1, 11}, {45, 3, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    Harness waiting(c.count, 2);
    waiting.RunUntilWaiting(kAdd);
    EXPECT_EQ(waiting.file().PackerCount, c.count + 1) << "the count grows before the typing";
    ExpectPage(waiting, c.page);
    EXPECT_EQ(waiting.screen().At(4, 24).Ch, 218);
    EXPECT_EQ(waiting.screen().At(22, 55).Ch, 217);
    EXPECT_ATTR(waiting.screen(), c.row, 26, 53, 0x4F);
    EXPECT_EQ(waiting.screen().CursorRow(), c.row);
    EXPECT_EQ(waiting.screen().CursorColumn(), 26);

    Harness typed(c.count, 2);
    typed.RunToEnd(kAdd + Text("99/1 PKZIP/AEX") + Keys("Enter") + kDone);
    EXPECT_EQ(typed.file().PackerCount, c.count + 1);
    EXPECT_EQ(typed.file().PackerLines[c.count], Line("99/1 PKZIP/AEX"));
    // With no earlier lines the index would be -1.
    if (c.count > 0) {
      EXPECT_EQ(typed.file().PackerLines[c.count - 1], Numbered(c.count));
    }
    EXPECT_EQ(typed.app.PackerPage, c.page);
    EXPECT_TEXT(typed.screen(), c.row, 26, Line("99/1 PKZIP/AEX")) << "listed after the typing";
  }
}

TEST(PackersEditor, SixtyLinesRefuseAdd) {
  Harness h(60);
  const ctlfile::ControlFile before = h.file();
  // Sixty lines fill pages 0 to 3. Add must neither raise the count nor open a field, so that
  // kDone still counts from Add.
  h.RunToEnd(kAdd + kDone);
  EXPECT_EQ(h.file(), before);
}

TEST(PackersEditor, LineIsStoredAsTyped) {
  // Two presses of Right pass over two cells, which are stored as leading blanks, and letter case
  // is kept. In the last row ".", ":" and "-" beep once each, making 3, and the Esc after the A
  // neither closes nor clears the field.
  const struct {
    KeySeq keys;
    const char* stored;
    int beeps;
  } cases[] = {
      {Text("12/3 lharc a"), "12/3 lharc a", 0},
      {Keys("Right Right") + Text("Mixed/Case 9"), "  Mixed/Case 9", 0},
      // Esc and Enter on an empty field, then refused characters: the field keeps waiting.
      {Keys("Esc Enter . : - A Esc"), "A", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Harness h;
    h.RunToEnd(kAdd + c.keys + Keys("Enter") + kDone);
    EXPECT_EQ(h.file().PackerLines[0], Line(c.stored));
    EXPECT_EQ(h.console.beeps(), c.beeps);
  }
}

// Read back, such a line would end the block and drop every line after it: it is refused the
// way a blank line is, silently, the field open again with the text as typed.
TEST(PackersEditor, ALineThatWouldEndTheBlockIsRefused) {
  // Letter case, leading blanks and text after the word make no difference to the refusal.
  for (const char* typed : {"ENDPACKERS", "endpackers", "  EndPackers 1/2 ARC A"}) {
    SCOPED_TRACE(typed);
    Harness waiting(2);
    waiting.RunUntilWaiting(kEdit + PickItem(2) + Text(typed) + Keys("Enter"));
    EXPECT_ATTR(waiting.screen(), 6, 26, 53, 0x4F) << "the field is still open";
    EXPECT_TEXT(waiting.screen(), 6, 26, Line(typed));
    EXPECT_EQ(waiting.file().PackerLines[0], Numbered(1));
    EXPECT_EQ(waiting.console.beeps(), 0);

    Harness h;
    // Tab is refused as Enter is. The line stored afterwards must be exactly "1/2 ARC A", with
    // nothing of the refused text behind it, and the count stays at 1 because the retry fills the
    // same entry.
    h.RunToEnd(kAdd + Text(typed) + Keys("Tab CtrlHome") + Text("1/2 ARC A") + Keys("Enter") +
               kDone);
    EXPECT_EQ(h.file().PackerCount, 1);
    EXPECT_EQ(h.file().PackerLines[0], Line("1/2 ARC A"));
    EXPECT_EQ(h.console.beeps(), 0);
  }
  Harness h;
  h.RunToEnd(kAdd + Text("ENDPACKER 1") + Keys("Enter") + kDone);
  EXPECT_EQ(h.file().PackerLines[0], Line("ENDPACKER 1")) << "one letter short ends nothing";
}

TEST(PackersEditor, EditReplacesTheChosenLine) {
  Harness waiting(5);
  waiting.RunUntilWaiting(kEdit + PickItem(3));
  EXPECT_ATTR(waiting.screen(), 7, 26, 53, 0x4F);
  EXPECT_TEXT(waiting.screen(), 7, 26, Line("")) << "the field starts empty";

  Harness h(5);
  // Item 3 is entry 2, index 1. Both neighbours are checked to show that the line is replaced and
  // nothing is inserted or moved.
  h.RunToEnd(kEdit + PickItem(3) + Text("NEW") + Keys("Enter") + kDone);
  EXPECT_EQ(h.file().PackerCount, 5);
  EXPECT_EQ(h.file().PackerLines[1], Line("NEW"));
  EXPECT_EQ(h.file().PackerLines[0], Numbered(1));
  EXPECT_EQ(h.file().PackerLines[2], Numbered(3));
  EXPECT_TEXT(h.screen(), 7, 26, Line("NEW"));
}

TEST(PackersEditor, PickListLayout) {
  Harness h(20);
  h.RunUntilWaiting(kEdit);
  const tui::Screen& s = h.screen();
  EXPECT_EQ(s.At(4, 24).Ch, 218);
  EXPECT_EQ(s.At(22, 55).Ch, 217);
  // A pick-list row has one blank on each side of the line, so the bar covers columns 25 to 54 and
  // the text 26 to 53.
  EXPECT_TEXT(s, 5, 25, std::string(" ") + kPreviousPage + " ");
  EXPECT_ATTR(s, 5, 25, 54, 0x4F);
  EXPECT_TEXT(s, 6, 25, " " + Numbered(1) + " ");
  EXPECT_TEXT(s, 21, 25, std::string(" ") + kNextPage + " ");
}

TEST(PackersEditor, PagingRows) {
  // Paging goes round in both directions: 50 lines fill pages 0 to 3, so the previous page from 0
  // is 3 and the next from 3 is 0.
  const struct {
    int count, startPage;
    KeySeq paging;
    int page;
  } cases[] = {
      {20, 0, kNext, 1},         {20, 0, kNext + kNext, 0}, {20, 0, kPrevious, 1},
      {20, 1, kPrevious, 0},     {50, 0, kPrevious, 3},     {50, 3, kNext, 0},
      {50, 1, kNext + kNext, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " lines from page " << c.startPage);
    Harness h(c.count, c.startPage);
    h.RunUntilWaiting(kEdit + c.paging);
    ExpectPage(h, c.page);
    EXPECT_EQ(h.screen().At(4, 24).Ch, 218);
  }
}

TEST(PackersEditor, LineChosenOnAnotherPage) {
  Harness h(20);
  h.RunToEnd(kEdit + kNext + PickItem(5) + Text("PAGE TWO") + Keys("Enter") + kDone);
  EXPECT_EQ(h.file().PackerLines[18], Line("PAGE TWO"));
  EXPECT_EQ(h.app.PackerPage, 1);

  Harness d(20);
  // Item 2 on page 1 is entry 16; once it is gone, entry 17 moves up into index 15.
  d.RunToEnd(kDelete + kNext + PickItem(2) + kYes + kDone);
  EXPECT_EQ(d.file().PackerCount, 19);
  EXPECT_EQ(d.file().PackerLines[15], Numbered(17));
}

TEST(PackersEditor, OnePageRefusesPagingAndRowsBeyondTheLines) {
  for (const KeySeq& action : {kEdit, kDelete}) {
    Harness h(10);
    const ctlfile::ControlFile before = h.file();
    // Both paging rows are refused, then the row of entry 12 (row 17) is chosen.
    h.RunUntilWaiting(action + kPrevious + kNext + PickItem(13));
    EXPECT_EQ(h.file(), before);
    EXPECT_EQ(h.app.PackerPage, 0);
    EXPECT_TEXT(h.screen(), 5, 2, " Add    ") << "back on the packers screen";
    // During a deletion this cell is a corner of the No/Yes box, so the background character shows
    // that none was drawn.
    EXPECT_EQ(h.screen().At(17, 5).Ch, kit::kPatternChar) << "no confirmation";
    EXPECT_EQ(h.screen().At(17, 26).Ch, ' ');
  }
}

TEST(PackersEditor, DeleteClosesUpTheList) {
  Harness waiting(5);
  waiting.RunUntilWaiting(kDelete + PickItem(4));
  const tui::Screen& s = waiting.screen();
  EXPECT_EQ(s.At(14, 1).Ch, 218);
  EXPECT_EQ(s.At(16, 16).Ch, 217);
  EXPECT_TEXT(s, 15, 2, " Delete this? ");
  EXPECT_EQ(s.At(17, 5).Ch, 218);
  EXPECT_EQ(s.At(20, 11).Ch, 217);
  EXPECT_TEXT(s, 18, 6, " No  ");
  EXPECT_TEXT(s, 19, 6, " Yes ");

  Harness h(5);
  // Item 4 is entry 3. Entries 4 and 5 each move up one, and the freed fifth slot must be blanked,
  // or the old last line would stay in the file and on row 10.
  h.RunToEnd(kDelete + PickItem(4) + kYes + kDone);
  EXPECT_EQ(h.file().PackerCount, 4);
  EXPECT_EQ(h.file().PackerLines[1], Numbered(2));
  EXPECT_EQ(h.file().PackerLines[2], Numbered(4));
  EXPECT_EQ(h.file().PackerLines[3], Numbered(5));
  EXPECT_EQ(h.file().PackerLines[4], Line(""));
  EXPECT_TEXT(h.screen(), 8, 26, Numbered(4));
  EXPECT_TEXT(h.screen(), 10, 26, Line(""));
}

TEST(PackersEditor, NoChangesNothing) {
  Harness h(5);
  const ctlfile::ControlFile before = h.file();
  h.RunUntilWaiting(kDelete + PickItem(4) + kNo);
  EXPECT_EQ(h.file(), before);
  EXPECT_TEXT(h.screen(), 5, 2, " Add    ");
  // The question must also be gone from the screen once No is chosen.
  EXPECT_NE(h.screen().Text(15, 2, 14), " Delete this? ");
}

TEST(PackersEditor, DeletingTheOnlyLineLeavesNone) {
  Harness h(1);
  h.RunToEnd(kDelete + PickItem(2) + kYes + kDone);
  EXPECT_EQ(h.file().PackerCount, 0);
  EXPECT_EQ(h.file().PackerLines[0], Line(""));
  EXPECT_TEXT(h.screen(), 5, 38, "None");
}

TEST(PackersEditor, PageBeyondTheLinesIsBroughtBack) {
  // Deleting the sixteenth of sixteen lines while page 1 is shown.
  Harness h(16);
  // Page 1 is still shown after the edit, so kDelete needs no kNext before it: item 2 is entry 16
  // again. Deleting it leaves 15 lines, which end on page 0.
  h.RunUntilWaiting(kEdit + kNext + PickItem(2) + Text("X") + Keys("Enter") + kDelete +
                    PickItem(2) + kYes);
  EXPECT_EQ(h.file().PackerCount, 15);
  ExpectPage(h, 0);
  // Every line in use can be chosen again.
  h.console.Push(kEdit + PickItem(2) + Text("FIRST") + Keys("Enter") + kDone);
  // A second run on the same app, after the exception cut off the first; item 2 now has to be
  // entry 1.
  LineListEditor(h.app, ctlfile::FamilyOf(ctlfile::Keyword::kPackers));
  EXPECT_EQ(h.file().PackerLines[0], Line("FIRST"));

  // Another file with fewer lines than the page left over from the last one.
  Harness other(5, 3);
  // No keys are given, so the page must be corrected before the first wait.
  other.RunUntilWaiting({});
  ExpectPage(other, 0);
}

TEST(PackersEditor, HelpReturnsToThePackersScreen) {
  Harness h(2);
  bool helpShown = false;
  h.console.OnWait = [&](const tui::Screen& s) {
    // Stays true once the help was seen, since the last wait is back on the packers screen.
    helpShown = helpShown || s.Text(5, 3, 22) == "PACKERS ... ENDPACKERS";
  };
  h.RunUntilWaiting(kHelp + Keys("F1"));
  EXPECT_TRUE(helpShown);
  EXPECT_TEXT(h.screen(), 5, 2, " Add    ");
  ExpectPage(h, 0);
}

}  // namespace
}  // namespace lumeck::editors

/*
 * Drives the keyword menu and the save behind it with scripted keys in a temporary directory, then
 * checks the drawn cells, the model in memory and the bytes on disk. A test puts files in place,
 * pushes its keys, may hang a watcher on OnWait to see the screens the program waits on, and only
 * then starts the menu. RunTo tells whether a run reached the wanted screen; a direct call to
 * EditControlFile must return before the keys run out. Console and App live for a whole test, so a
 * second call in the same test starts from what the first left there.
 */
#include "screens/editors/keyword_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "app/main_menu.h"
#include "ctlfile/reader.h"
#include "kit/message_box.h"
#include "kit/save_boxes.h"
#include "screens/editors/open_control_file.h"
#include "support/child.h"
#include "support/keys.h"
#include "support/menus.h"
#include "support/run_to.h"
#include "support/screen_asserts.h"
#include "support/temp_dir.h"
#include "text/fixed_text.h"
#include "tui/scripted_console.h"

namespace lumeck::editors {
namespace {

using test::Keys;
using tui::ScriptExhausted;

// The keyword in lower case, the short lines and PACKERS standing after MAILPATH all differ from
// what a save writes, so a rewritten file cannot be mistaken for this one.
constexpr const char* kFixture =
    "; comment about NODE\r\n"
    "node 120/7\r\n"
    "AKA 2:120/8\r\n"
    "MAILPATH C:\\MAIL\\\r\n"
    "PACKERS\r\n"
    "120/9 ARC A\r\n"
    "ENDPACKERS\r\n\x1a";

// The fixture loses its comment line: each save passes the loss box with " Save all the same ".
test::KeySeq SaveAllTheSame() {
  return test::SaveItem() +
         test::ChooseItem({kBackItem, kit::kSaveAllItem, kit::kLeaveItem}, kit::kSaveAllItem);
}

// Matches a failure on the control file and one on its backup alike, since only the start of the
// message is looked for.
bool ShowsFailureBox(const tui::Screen& screen) { return test::Shows(screen, "Cannot save"); }

// The keyword menu, drawn anew with no box over it.
bool BackAtTheKeywordMenu(const tui::Screen& screen) {
  return test::KeywordBarOnFirst(screen, 0x4F) && !ShowsFailureBox(screen);
}

// The leading blank and the dash keep a search from hitting the same word elsewhere on the screen.
// The name field is 17 characters wide, which ExpectDefined relies on.
const char* const kLabels[] = {" Node              - ", " AKAs              - ",
                               " Pointnet          - ", " Packers           - ",
                               " DupPath           - ", " MailPath          - ",
                               " FilesPath         - ", " OutboundPath      - ",
                               " ArchivePath       - ", " QuickbbsPath      - "};

struct KeywordMenuTest : ::testing::Test {
  test::TempDir dir;
  tui::ScriptedConsole console;
  // Built after the console it is given, so the order of these members matters. False selects the
  // colour scheme, where the bar has attribute 0x4F.
  kit::App app{console, false};
  // A reference to the live screen, not a copy: it shows whatever the latest run drew last.
  const tui::Screen& s = console.screen();

  // Neither listed file is on disk yet; a test that writes none opens its entry as a new file.
  // Name() counts from 1, and the values are padded with blanks to their field widths.
  KeywordMenuTest() {
    app.NodeAddress = "123/45     ";
    app.ControlFiles.Count = 2;
    app.ControlFiles.Name(1) = "tarno.ctl   ";
    app.ControlFiles.Name(2) = "notes.ctl   ";
  }

  // Opens list entry `position` and stops at the keyword menu.
  void OpenAndStop(int position) {
    // The list has two entries and its bar starts on the first, so any position but 1 means the
    // second.
    console.Push(Keys(position == 1 ? "Enter" : "Down Enter"));
    EXPECT_EQ(test::RunTo(console, test::ShowsKeywordMenu, [this] { EditControlFile(app); }),
              test::Ended::kArrived);
  }

  // Every label in the menu's order, one under the other right under the menu's frame, "Yes"
  // beside the `defined` ones and "No" beside the others; the save item right under them.
  void ExpectDefined(const std::set<std::string>& defined) {
    const std::optional<test::Spot> header = test::Find(s, kKeywordHeader);
    ASSERT_TRUE(header);
    // With the header on row 5 the frame is on row 7, the ten labels run from row 8 to row 17, and
    // the save item is due on row 18.
    int row = header->Row + 3;
    for (const char* label : kLabels) {
      const std::optional<test::Spot> at = test::Find(s, label);
      ASSERT_TRUE(at) << label;
      EXPECT_EQ(at->Row, row++) << label;
      EXPECT_EQ(at->Column, header->Column) << label;
      // Skips the leading blank and takes the name field; trimmed, " AKAs              - " gives
      // "AKAs", the spelling the callers must use in `defined`.
      const std::string name = std::string(label).substr(1, 17);
      const bool yes = defined.contains(std::string(text::TrimRight(name)));
      EXPECT_TEXT(s, at->Row, at->Column, std::string(label) + (yes ? kDefinedYes : kDefinedNo));
    }
    EXPECT_EQ(test::Find(s, kSaveItem)->Row, row) << "the save item after the keywords";
  }
};

TEST_F(KeywordMenuTest, NewFileShowsOnlyNodeDefined) {
  OpenAndStop(2);
  EXPECT_TEXT(s, 2, 12, "notes.ctl");
  // Corners of the title box in code page 437: 218 top left, 217 bottom right. Columns 11 to 21
  // between the sides hold the name with one blank on either side.
  EXPECT_EQ(s.At(1, 10).Ch, 218);
  EXPECT_EQ(s.At(3, 22).Ch, 217);
  EXPECT_TEXT(s, 5, 2, kKeywordHeader);
  ExpectDefined({"Node"});
  // The menu's frame one row above its first item and one below the save item, the bar on the
  // first item, the shadow under the frame.
  const int first = test::Find(s, kLabels[0])->Row;
  const int last = test::Find(s, kSaveItem)->Row;
  EXPECT_EQ(s.At(first - 1, 1).Ch, 218);
  EXPECT_EQ(s.At(last + 1, 31).Ch, 217);
  EXPECT_ATTR(s, first, 2, 30, 0x4F);
  EXPECT_ATTR(s, last + 2, 3, 33, 0x70) << "the menu box's shadow below it";
  // A new file has no NODE line to take an address from, so the working one stays as the fixture
  // set it.
  EXPECT_EQ(app.NodeAddress, "123/45     ");
}

TEST_F(KeywordMenuTest, FixtureShowsItsDefinedColumnAndRefreshesWorkingValues) {
  dir.Write("tarno.ctl", kFixture);
  OpenAndStop(1);
  ExpectDefined({"Node", "AKAs", "Packers", "MailPath"});
  EXPECT_EQ(app.NodeAddress, "120/7      ");
  // The model is complete as the read leaves it: showing the menu adds nothing to it.
  ctlfile::ControlFile read;
  // Defaults go in first and the read goes over them, so keywords the file lacks keep their
  // default. The address here is the one from before the file was opened.
  ctlfile::SetDefaults(read, "123/45     ");
  ctlfile::ReadControlFile(read, kFixture);
  // The read does not know these two; opening from the list sets them, the name without its
  // padding and the position counted from 1.
  read.FileName = "tarno.ctl";
  read.ListPosition = 1;
  EXPECT_EQ(app.ControlFile, read);
  EXPECT_EQ(app.ControlFile.AkaLines[0], text::Fit("AKA 2:120/8", ctlfile::kAkaWidth));
}

TEST_F(KeywordMenuTest, EscapeLeftRightKeepTheMenuOnItemOne) {
  OpenAndStop(2);
  // Six keys make seven waits. The bar is on item one at the first, fourth, sixth and seventh; at
  // the last the script is empty and the console throws.
  console.Push(Keys("Down Down Esc Down Left Right"));
  int waitsWithItemOne = 0;
  console.OnWait = [&](const tui::Screen& screen) {
    if (test::KeywordBarOnFirst(screen, 0x4F)) ++waitsWithItemOne;
  };
  EXPECT_THROW(KeywordMenu(app), ScriptExhausted);
  EXPECT_EQ(waitsWithItemOne, 4) << "start, after Esc, after Left, after Right";
}

TEST_F(KeywordMenuTest, NewFileAfterOneWithThreeAkasShowsNoAkas) {
  dir.Write("tarno.ctl", "AKA 1:1/1\r\nAKA 1:1/2\r\nAKA 1:1/3\r\n");
  OpenAndStop(1);
  // The file has no NODE line, yet Node counts as defined: the default address fills it.
  ExpectDefined({"Node", "AKAs"});
  // Runs on the same App, so AKA lines left over from the first file would show up here.
  OpenAndStop(2);
  ExpectDefined({"Node"});
  EXPECT_EQ(app.ControlFile.AkaCount, 0);
}

TEST_F(KeywordMenuTest, SaveWritesTheFileAndReturns) {
  dir.Write("tarno.ctl", kFixture);
  console.Push(Keys("Enter") + SaveAllTheSame());
  EditControlFile(app);
  // A path keyword with no value is written as a line of 50 blanks. "MAILPATH C:\MAIL\" has 17
  // characters, so 33 blanks fill its line.
  const std::string blank50(50, ' ');
  EXPECT_EQ(dir.Read("tarno.ctl"),
            "NODE 120/7               \r\n"
            "AKA 2:120/8             \r\n"
            "PACKERS\r\n"
            "120/9 ARC A                 \r\n"
            "ENDPACKERS\r\n" +
                blank50 + "\r\n" + "MAILPATH C:\\MAIL\\" + std::string(33, ' ') + "\r\n" + blank50 +
                "\r\n" + blank50 + "\r\n" + blank50 + "\r\n\x1a");
}

TEST_F(KeywordMenuTest, SaveWritesBackToTheFileFoundIgnoringCase) {
  dir.Write("TARNO.CTL", "NODE 1/2\r\n");
  // This file loses nothing when saved, so no loss box comes and the save item alone is enough.
  console.Push(Keys("Enter") + test::SaveItem());
  EditControlFile(app);
  EXPECT_FALSE(dir.Exists("tarno.ctl"));
  // The file began as "NODE 1/2" and a line end, also ten bytes; the two blanks in their place
  // prove it was written anew.
  EXPECT_EQ(dir.Read("TARNO.CTL").substr(0, 10), "NODE 1/2  ");
}

bool ShowsMessage(const tui::Screen& screen) { return test::Shows(screen, kit::kPressAnyKey); }

// From the main menu, the message once, then the main menu again with the message gone.
TEST_F(KeywordMenuTest, UnreadableFileShowsMessageAndReturnsToMainMenu) {
  ::mkdir("tarno.ctl", 0755);
  // The directory made above cannot be read as a file by any user, root included, which removing
  // read permission would not ensure.
  int messageWaits = 0;
  console.OnWait = [&](const tui::Screen& screen) {
    if (ShowsMessage(screen)) {
      ++messageWaits;
      EXPECT_TRUE(test::Shows(screen, "Cannot read tarno.ctl"));
    }
  };
  console.Push(test::ChooseMainItem("Edit an existing") + Keys("Enter x"));
  EXPECT_EQ(test::RunTo(
                console,
                [](const tui::Screen& screen) {
                  // Both halves are needed: main menu text still visible behind the message must
                  // not count as having returned.
                  return test::ShowsMainMenu(screen) && !ShowsMessage(screen);
                },
                [this] { app::MainMenuLoop(app); }),
            test::Ended::kArrived);
  EXPECT_EQ(messageWaits, 1);
}

// The message waits for a key or a left click; the wheel, other buttons and releases pass by.
TEST_F(KeywordMenuTest, OnlyALeftClickOfTheMouseDismissesTheMessage) {
  ::mkdir("tarno.ctl", 0755);
  int messageWaits = 0;
  console.OnWait = [&](const tui::Screen& screen) { messageWaits += ShowsMessage(screen) ? 1 : 0; };
  // The script waits once before each of the five mouse events. Had the wheel, the right button or
  // the release closed the message, fewer than five waits would show it.
  console.Push(test::ChooseMainItem("Edit an existing") +
               Keys("Enter WheelDown WheelUp@12,40 RightClick@12,40 Release@12,40 Click@25,80"));
  EXPECT_EQ(test::RunTo(
                console,
                [](const tui::Screen& screen) {
                  return test::ShowsMainMenu(screen) && !ShowsMessage(screen);
                },
                [this] { app::MainMenuLoop(app); }),
            test::Ended::kArrived);
  EXPECT_EQ(messageWaits, 5) << "the click, and the four before it";
}

// A save that fails shows a message naming the file, keeps the old file and the model, and goes
// back to the keyword menu (Enter takes the box's first item).
TEST_F(KeywordMenuTest, FailedSavesKeepOldFileAndModel) {
  for (const test::SaveFault& c : test::SaveFaults()) {
    test::TempDir caseDir;
    caseDir.Write("tarno.ctl", kFixture);
    c.arrange();
    // The child works on its own copy of console and app, so each fault starts from the untouched
    // fixture. Expectations failing in there would not reach this process, hence the numbered
    // results.
    const int status = test::RunInChild(
        [this] {
          console.Push(Keys("Enter") + SaveAllTheSame() + Keys("Enter"));
          bool messageShown = false;
          console.OnWait = [&](const tui::Screen& screen) {
            if (test::Shows(screen, "Cannot save tarno.ctl")) messageShown = true;
          };
          const test::Ended ended =
              test::RunTo(console, BackAtTheKeywordMenu, [this] { EditControlFile(app); });
          // 2: no message seen; 3: not back at the menu; 4: the AKA is gone from the model. The
          // message is checked first because the menu looks the same before the save as after it.
          if (!messageShown) return 2;
          if (ended != test::Ended::kArrived) return 3;
          return app.ControlFile.AkaCount == 1 ? 0 : 4;
        },
        c.options);
    ::chmod(".", 0755);
    EXPECT_EQ(status, 0) << c.name;
    EXPECT_EQ(caseDir.Read("tarno.ctl"), kFixture) << c.name;
    EXPECT_EQ(caseDir.Listing(), "tarno.ctl\n") << c.name << ": no temporary file left";
  }
}

TEST_F(KeywordMenuTest, WithBackupsTheSaveKeepsTheOldFileBesideIt) {
  dir.Write("TARNO.CTL", kFixture);
  app.Saves.Backup = true;
  console.Push(Keys("Enter") + SaveAllTheSame());
  EditControlFile(app);
  EXPECT_EQ(dir.Read("TARNO.CTL~"), kFixture);
  // The NODE line is 25 columns wide and its line end adds two bytes, 27 in all.
  EXPECT_EQ(dir.Read("TARNO.CTL").substr(0, 27), "NODE 120/7               \r\n");
  EXPECT_EQ(dir.Listing(), "TARNO.CTL\nTARNO.CTL~\n");
}

TEST_F(KeywordMenuTest, ABackupThatCannotBeMadeStopsTheSaveWithTheFailureMessage) {
  dir.Write("tarno.ctl", kFixture);
  ::mkdir("tarno.ctl~", 0755);
  app.Saves.Backup = true;
  console.Push(Keys("Enter") + SaveAllTheSame());
  EXPECT_EQ(
      test::RunTo(
          console,
          [](const tui::Screen& screen) { return test::Shows(screen, "Cannot save tarno.ctl~"); },
          [this] { EditControlFile(app); }),
      test::Ended::kArrived);
  // The backup is made before the control file is touched, so its failure leaves the old bytes in
  // place.
  EXPECT_EQ(dir.Read("tarno.ctl"), kFixture);
  EXPECT_EQ(dir.Listing(), "tarno.ctl\ntarno.ctl~\n") << "no temporary file left";
}

TEST_F(KeywordMenuTest, SavesAgainOnceTheCauseIsMended) {
  dir.Write("tarno.ctl", kFixture);
  ::chmod("tarno.ctl", 0444);
  console.Push(Keys("Enter") + SaveAllTheSame() + Keys("Enter"));
  EXPECT_EQ(test::RunTo(console, BackAtTheKeywordMenu, [this] { EditControlFile(app); }),
            test::Ended::kArrived);
  ::chmod("tarno.ctl", 0644);
  // Continues with the model still in memory instead of opening the file again. Only the save item
  // is pushed, so a box coming up here would exhaust the keys and fail the test.
  console.Push(test::SaveItem());
  KeywordMenuLoop(app);
  EXPECT_EQ(dir.Read("tarno.ctl").substr(0, 27), "NODE 120/7               \r\n");
}

}  // namespace
}  // namespace lumeck::editors

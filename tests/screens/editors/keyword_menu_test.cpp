#include "screens/editors/keyword_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "ctlfile/reader.h"
#include "support/child.h"
#include "support/keys.h"
#include "support/screen_asserts.h"
#include "support/temp_dir.h"
#include "text/fixed_text.h"
#include "tui/scripted_console.h"

namespace lumeck::editors {
namespace {

using test::Keys;
using tui::ScriptExhausted;

constexpr const char* kFixture =
    "; comment about NODE\r\n"
    "node 120/7\r\n"
    "AKA 2:120/8\r\n"
    "MAILPATH C:\\MAIL\\\r\n"
    "PACKERS\r\n"
    "120/9 ARC A\r\n"
    "ENDPACKERS\r\n\x1a";

// The fixture loses its comment line: each save passes the loss box with " Save all the same ".
test::KeySeq SaveAllTheSame() { return Keys("End Enter Down Enter"); }

const char* const kLabels[] = {" Node              - ", " AKAs              - ",
                               " Pointnet          - ", " Packers           - ",
                               " DupPath           - ", " MailPath          - ",
                               " FilesPath         - ", " OutboundPath      - ",
                               " ArchivePath       - ", " QuickbbsPath      - "};

struct KeywordMenuTest : ::testing::Test {
  test::TempDir dir;
  tui::ScriptedConsole console;
  kit::App app{console, false};
  const tui::Screen& s = console.screen();

  KeywordMenuTest() {
    app.NodeAddress = "123/45     ";
    app.ControlFiles.Count = 2;
    app.ControlFiles.Name(1) = "tarno.ctl   ";
    app.ControlFiles.Name(2) = "notes.ctl   ";
  }

  // Opens list entry `position` and stops at the keyword menu.
  void OpenAndStop(int position) {
    console.Push(Keys(position == 1 ? "Enter" : "Down Enter"));
    EXPECT_THROW(EditControlFile(app), ScriptExhausted);
  }

  void ExpectDefined(const std::vector<bool>& defined) {
    for (int i = 0; i < 10; ++i)
      EXPECT_TEXT(s, 8 + i, 2, std::string(kLabels[i]) + (defined[i] ? kDefinedYes : kDefinedNo));
  }
};

TEST_F(KeywordMenuTest, NewFileShowsOnlyNodeDefined) {
  OpenAndStop(2);
  EXPECT_TEXT(s, 2, 12, "notes.ctl");
  EXPECT_EQ(s.At(1, 10).Ch, 218);
  EXPECT_EQ(s.At(3, 22).Ch, 217);
  EXPECT_TEXT(s, 5, 2, kKeywordHeader);
  ExpectDefined({true, false, false, false, false, false, false, false, false, false});
  EXPECT_TEXT(s, 18, 2, kSaveItem);
  EXPECT_EQ(s.At(7, 1).Ch, 218);
  EXPECT_EQ(s.At(19, 31).Ch, 217);
  EXPECT_ATTR(s, 8, 2, 30, 0x4F);
  EXPECT_ATTR(s, 20, 3, 33, 0x70) << "the menu box's shadow below it";
  EXPECT_EQ(app.NodeAddress, "123/45     ");
}

TEST_F(KeywordMenuTest, FixtureShowsItsDefinedColumnAndRefreshesWorkingValues) {
  dir.Write("tarno.ctl", kFixture);
  OpenAndStop(1);
  ExpectDefined({true, true, false, true, false, true, false, false, false, false});
  EXPECT_EQ(app.NodeAddress, "120/7      ");
  // The model is complete as the read leaves it: showing the menu adds nothing to it.
  ctlfile::ControlFile read;
  ctlfile::SetDefaults(read, "123/45     ");
  ctlfile::ReadControlFile(read, kFixture);
  read.FileName = "tarno.ctl";
  read.ListPosition = 1;
  EXPECT_EQ(app.ControlFile, read);
  EXPECT_EQ(app.ControlFile.AkaLines[0], text::Fit("AKA 2:120/8", ctlfile::kAkaWidth));
}

TEST_F(KeywordMenuTest, EscapeLeftRightKeepTheMenuOnItemOne) {
  OpenAndStop(2);
  console.Push(Keys("Down Down Esc Down Left Right"));
  int waitsWithItemOne = 0;
  console.OnWait = [&](const tui::Screen& screen) {
    if (screen.At(8, 2).Attr == 0x4F) ++waitsWithItemOne;
  };
  EXPECT_THROW(KeywordMenu(app), ScriptExhausted);
  EXPECT_EQ(waitsWithItemOne, 4) << "start, after Esc, after Left, after Right";
}

TEST_F(KeywordMenuTest, NewFileAfterOneWithThreeAkasShowsNoAkas) {
  dir.Write("tarno.ctl", "AKA 1:1/1\r\nAKA 1:1/2\r\nAKA 1:1/3\r\n");
  OpenAndStop(1);
  ExpectDefined({true, true, false, false, false, false, false, false, false, false});
  OpenAndStop(2);
  ExpectDefined({true, false, false, false, false, false, false, false, false, false});
  EXPECT_EQ(app.ControlFile.AkaCount, 0);
}

TEST_F(KeywordMenuTest, SaveWritesTheFileAndReturns) {
  dir.Write("tarno.ctl", kFixture);
  console.Push(Keys("Enter") + SaveAllTheSame());
  EditControlFile(app);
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
  console.Push(Keys("Enter End Enter"));
  EditControlFile(app);
  EXPECT_FALSE(dir.Exists("tarno.ctl"));
  EXPECT_EQ(dir.Read("TARNO.CTL").substr(0, 10), "NODE 1/2  ");
}

TEST_F(KeywordMenuTest, UnreadableFileShowsMessageAndReturnsToMainMenu) {
  ::mkdir("tarno.ctl", 0755);
  console.Push(Keys("Enter x"));
  EditControlFile(app);
  bool found = false;
  for (int r = 1; r <= 25; ++r)
    if (test::Row(s, r).find("Press any key to continue") != std::string::npos) found = true;
  EXPECT_TRUE(found);
  EXPECT_EQ(console.Pending(), 0u);
}

// The message waits for a key or a left click; the wheel, other buttons and releases pass by.
TEST_F(KeywordMenuTest, OnlyALeftClickOfTheMouseDismissesTheMessage) {
  ::mkdir("tarno.ctl", 0755);
  console.Push(Keys("Enter WheelDown WheelUp@12,40 RightClick@12,40 Release@12,40 Click@25,80"));
  EditControlFile(app);
  EXPECT_EQ(console.Pending(), 0u);
  EXPECT_EQ(console.waits(), 6);
}

// A save that fails shows a message naming the file, keeps the old file and the model, and goes
// back to the keyword menu (Enter takes the box's first item).
TEST_F(KeywordMenuTest, FailedSavesKeepOldFileAndModel) {
  for (const test::SaveFault& c : test::SaveFaults()) {
    test::TempDir caseDir;
    caseDir.Write("tarno.ctl", kFixture);
    c.arrange();
    const int status = test::RunInChild(
        [this] {
          console.Push(Keys("Enter") + SaveAllTheSame() + Keys("Enter"));
          bool messageShown = false;
          bool backInKeywordMenu = false;
          console.OnWait = [&](const tui::Screen& screen) {
            for (int r = 1; r <= 25; ++r)
              if (test::Row(screen, r).find("Cannot save tarno.ctl") != std::string::npos)
                messageShown = true;
            backInKeywordMenu = screen.Text(5, 2, 29) == kKeywordHeader;
          };
          try {
            EditControlFile(app);
          } catch (const ScriptExhausted&) {
          }
          if (!messageShown) return 2;
          if (!backInKeywordMenu) return 3;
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
  EXPECT_EQ(dir.Read("TARNO.CTL").substr(0, 27), "NODE 120/7               \r\n");
  EXPECT_EQ(dir.Listing(), "TARNO.CTL\nTARNO.CTL~\n");
}

TEST_F(KeywordMenuTest, ABackupThatCannotBeMadeStopsTheSaveWithTheFailureMessage) {
  dir.Write("tarno.ctl", kFixture);
  ::mkdir("tarno.ctl~", 0755);
  app.Saves.Backup = true;
  bool messageShown = false;
  console.OnWait = [&](const tui::Screen& screen) {
    for (int r = 1; r <= 25; ++r)
      if (test::Row(screen, r).find("Cannot save tarno.ctl~") != std::string::npos)
        messageShown = true;
  };
  console.Push(Keys("Enter") + SaveAllTheSame());
  EXPECT_THROW(EditControlFile(app), ScriptExhausted);
  EXPECT_TRUE(messageShown);
  EXPECT_EQ(dir.Read("tarno.ctl"), kFixture);
  EXPECT_EQ(dir.Listing(), "tarno.ctl\ntarno.ctl~\n") << "no temporary file left";
}

TEST_F(KeywordMenuTest, SavesAgainOnceTheCauseIsMended) {
  dir.Write("tarno.ctl", kFixture);
  ::chmod("tarno.ctl", 0444);
  console.Push(Keys("Enter") + SaveAllTheSame() + Keys("Enter"));
  EXPECT_THROW(EditControlFile(app), ScriptExhausted);
  ::chmod("tarno.ctl", 0644);
  console.Push(Keys("End Enter"));
  KeywordMenuLoop(app);
  EXPECT_EQ(dir.Read("tarno.ctl").substr(0, 27), "NODE 120/7               \r\n");
}

}  // namespace
}  // namespace lumeck::editors

// A control file that changed on disk while it was open: the box before the save, its look and
// its keys, what counts as a change; and the backup that would replace a listed control file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "ctlfile/writer.h"
#include "kit/save_boxes.h"
#include "screens/editors/keyword_menu.h"
#include "screens/editors/open_control_file.h"
#include "support/box_keys.h"
#include "support/keys.h"
#include "support/menus.h"
#include "support/run_to.h"
#include "support/screen_asserts.h"
#include "support/temp_dir.h"
#include "text/fixed_text.h"
#include "tui/scripted_console.h"

namespace lumeck::editors {
namespace {

using test::ExpectPicture;
using test::Keys;

constexpr const char* kFixture = "NODE 120/7\r\nAKA 2:120/8\r\nMAILPATH C:\\MAIL\\\r\n\x1a";
// The other writer's version: a line added by hand.
constexpr const char* kOther =
    "NODE 120/7\r\nAKA 2:120/8\r\nMAILPATH C:\\MAIL\\\r\nFILESPATH /srv/files\r\n\x1a";

// From the keyword menu: the node dialog's net becomes 9, Done, then Save.
test::KeySeq EditAndSave() {
  return test::ChooseKeyword("Node") + Keys("Enter 9 Enter End Enter") + test::SaveItem();
}

bool ShowsBox(const tui::Screen& screen) { return test::Shows(screen, kit::kSinceRead); }

void Put(const char* name, const char* bytes) {
  ::unlink(name);
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes, std::string_view(bytes).size()),
            static_cast<ssize_t>(std::string_view(bytes).size()));
  ::close(fd);
}

// A run with the listed names, the first opened; `meanwhile` runs once, when the keyword menu
// first waits (another writer at work while the file is open).
struct Session {
  explicit Session(bool monochrome = false) : app(console, monochrome) {}

  void Listed(const std::vector<std::string>& names) {
    app.NodeAddress = "123/45     ";
    app.ControlFiles.Count = static_cast<int>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
      app.ControlFiles.Names[i] = text::Fit(names[i], registry::kNameWidth);
  }

  // Watches for the keyword menu (then `meanwhile`, once) and counts the boxes.
  void Watch(const std::function<void()>& meanwhile) {
    menuSeen = false;
    console.OnWait = [this, meanwhile](const tui::Screen& screen) {
      if (!menuSeen && test::ShowsKeywordMenu(screen)) {
        meanwhile();
        menuSeen = true;
      }
      const bool inBox = ShowsBox(screen);
      if (inBox && !wasInBox) {
        ++boxes;
        box = screen;
      }
      wasInBox = inBox;
    };
  }

  // Opens the first listed file, edits and saves it, then `keys`; true when it returned (to the
  // main menu), false when the keys ran out first.
  bool EditWhile(const std::function<void()>& meanwhile, const test::KeySeq& keys) {
    console.Push(Keys("Enter") + EditAndSave() + keys);
    Watch(meanwhile);
    return test::RunTo(
               console, [](const tui::Screen&) { return false; },
               [this] { EditControlFile(app); }) == test::Ended::kReturned;
  }

  tui::ScriptedConsole console;
  kit::App app;
  bool menuSeen = false;
  int boxes = 0;  // each time the box came
  bool wasInBox = false;
  tui::Screen box;  // as it waited for its first key
};

class ChangedOnDiskLook : public ::testing::TestWithParam<bool> {};

TEST_P(ChangedOnDiskLook, TwoLinesOverThreeItemsTheBarOnTheWayBack) {
  const bool monochrome = GetParam();
  test::TempDir dir;
  dir.Write("tarno.ctl", kFixture);
  Session s(monochrome);
  s.Listed({"tarno.ctl"});
  s.console.Push(Keys("Enter") + EditAndSave());
  s.Watch([] { Put("tarno.ctl", kOther); });
  ASSERT_EQ(test::RunTo(s.console, ShowsBox, [&] { EditControlFile(s.app); }),
            test::Ended::kArrived);
  const tui::Screen& box = s.box;
  ExpectPicture(box, 7, 24,
                {"┌───────────────────────────────┐",  //
                 "│ tarno.ctl was changed on disk │",  //
                 "│ since Lumeck read it          │",  //
                 "│                               │",  //
                 "│ ┌──────────────────────────┐  │",  //
                 "│ │ Back to the keyword menu │  │",  //
                 "│ │ Save over it             │  │",  //
                 "│ │ Leave without saving     │  │",  //
                 "│ └──────────────────────────┘  │",  //
                 "└───────────────────────────────┘"});
  const int bar = monochrome ? 0x70 : 0x4F;
  for (int r = 7; r <= 16; ++r)
    if (r != 12) {
      EXPECT_ATTR(box, r, 24, 56, 0x0F) << "row " << r;
    }
  EXPECT_ATTR(box, 12, 24, 26, 0x0F);
  EXPECT_ATTR(box, 12, 27, 52, bar) << "the bar over the whole first item";
  EXPECT_ATTR(box, 12, 53, 56, 0x0F);
  for (int r = 8; r <= 17; ++r) EXPECT_ATTR(box, r, 57, 58, 0x70) << "shadow, row " << r;
  EXPECT_ATTR(box, 17, 26, 58, 0x70);
  EXPECT_EQ(box.CursorRow(), 12);
  EXPECT_EQ(box.CursorColumn(), 53);
  EXPECT_EQ(dir.Read("tarno.ctl"), kOther) << "nothing written while the box waits";
}

INSTANTIATE_TEST_SUITE_P(Schemes, ChangedOnDiskLook, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Monochrome" : "Colour"; });

// The box's items, the way back first.
const std::vector<std::string> kItems = {kBackItem, kit::kSaveOverItem, kit::kLeaveItem};

class ChangedOnDiskKeys : public ::testing::TestWithParam<test::BoxKey> {};

// From the main menu: back to the keyword menu with the edit, the file on disk untouched; saved
// over it; or left without saving, the edit dropped: both back at the main menu.
TEST_P(ChangedOnDiskKeys, BackSaveOverOrLeave) {
  const test::BoxKey& c = GetParam();
  test::TempDir dir;
  dir.Write("tarno.ctl", kFixture);
  Session s;
  s.Listed({"tarno.ctl"});
  s.Watch([] { Put("tarno.ctl", kOther); });
  s.console.Push(test::ChooseMainItem("Edit an existing") + Keys("Enter") + EditAndSave());
  const test::BoxDrive drive = test::DriveBox(
      s.console, c, kItems, ShowsBox,
      [](const tui::Screen& screen, int item) {
        return item == 1 ? test::KeywordBarOnFirst(screen, 0x4F) : test::ShowsMainMenu(screen);
      },
      [&] { app::MainMenuLoop(s.app); });
  const kit::App& app = s.app;
  EXPECT_EQ(drive.How, test::Ended::kArrived)
      << (drive.Item == 1 ? "back at the keyword menu" : "back at the main menu");
  EXPECT_EQ(drive.Boxes, 1);
  EXPECT_TRUE(drive.KeysUsed) << "the box came with the save";
  EXPECT_EQ(s.console.beeps(), c.Beeps);
  switch (drive.Item) {
    case 1:
      EXPECT_EQ(app.ControlFile.NodeLine, "NODE 9/7                 ") << "the edit is kept";
      EXPECT_EQ(dir.Read("tarno.ctl"), kOther);
      break;
    case 2:
      EXPECT_EQ(dir.Read("tarno.ctl"), ctlfile::WriteControlFile(app.ControlFile));
      EXPECT_EQ(app.ControlFile.NodeLine, "NODE 9/7                 ");
      break;
    default:
      EXPECT_EQ(app.ControlFile.NodeLine, "NODE 120/7               ") << "the edit is dropped";
      EXPECT_EQ(dir.Read("tarno.ctl"), kOther);
      break;
  }
  EXPECT_EQ(dir.Listing(), "tarno.ctl\n");
}

INSTANTIATE_TEST_SUITE_P(Keys, ChangedOnDiskKeys, ::testing::ValuesIn(test::BoxKeys()),
                         test::BoxKeyName());

// Back from the box, the next save compares again; once saved over, what was written is what
// the run knows, and a further save asks nothing.
TEST(ChangedOnDisk, TheNextSaveComparesAgainAndASecondSaveAsksNothing) {
  test::TempDir dir;
  dir.Write("tarno.ctl", kFixture);
  Session s;
  s.Listed({"tarno.ctl"});
  EXPECT_TRUE(s.EditWhile([] { Put("tarno.ctl", kOther); },
                          Keys("Enter") + test::SaveItem() + Keys("Down Enter")));
  EXPECT_EQ(s.boxes, 2);
  EXPECT_EQ(dir.Read("tarno.ctl"), ctlfile::WriteControlFile(s.app.ControlFile));
  // The same file opened again, edited and saved: no box.
  EXPECT_TRUE(s.EditWhile([] {}, {}));
  EXPECT_EQ(s.boxes, 2);
  EXPECT_EQ(s.app.ControlFile.NodeLine, "NODE 9/7                 ");
  EXPECT_EQ(dir.Read("tarno.ctl"), ctlfile::WriteControlFile(s.app.ControlFile));
}

// What another writer did, and whether the save asks first.
struct Meanwhile {
  const char* name;
  bool onDisk;  // when the file was opened
  void (*change)();
  bool box;
};

TEST(ChangedOnDisk, OnlyOtherBytesOrAFileThatCameOrWentBringTheBox) {
  const Meanwhile cases[] = {
      {"touch", true, [] { ::utimensat(AT_FDCWD, "tarno.ctl", nullptr, 0); }, false},
      {"same bytes written anew", true, [] { Put("tarno.ctl", kFixture); }, false},
      {"other bytes", true, [] { Put("tarno.ctl", kOther); }, true},
      {"disappeared", true, [] { ::unlink("tarno.ctl"); }, true},
      {"appeared", false, [] { Put("tarno.ctl", kOther); }, true},
      {"still not there", false, [] {}, false},
  };
  for (const Meanwhile& c : cases) {
    test::TempDir here;
    if (c.onDisk) here.Write("tarno.ctl", kFixture);
    Session s;
    s.Listed({"tarno.ctl"});
    // Down Enter saves over it where the box comes.
    EXPECT_TRUE(s.EditWhile(c.change, c.box ? Keys("Down Enter") : test::KeySeq{})) << c.name;
    EXPECT_EQ(s.boxes, c.box ? 1 : 0) << c.name;
    EXPECT_EQ(here.Read("tarno.ctl"), ctlfile::WriteControlFile(s.app.ControlFile)) << c.name;
    EXPECT_EQ(s.console.Pending(), 0u) << c.name;
  }
}

// With --backup, NAME~ is kept before the save; when NAME~ is itself a listed control file the
// save stops through the failed-save box, and neither file is written.
TEST(BackupGuard, ABackupNeverReplacesAListedControlFile) {
  struct Case {
    const char* name;
    std::vector<std::string> listed;
    void (*arrange)();
  };
  const Case cases[] = {
      {"listed by its name", {"tarno.ctl", "tarno.ctl~"}, [] { Put("tarno.ctl~", "mine\r\n"); }},
      {"listed through a link",
       {"tarno.ctl", "keep.ctl"},
       [] {
         Put("tarno.ctl~", "mine\r\n");
         ::symlink("tarno.ctl~", "keep.ctl");
       }},
      {"the same file by a hard link",
       {"tarno.ctl", "keep.ctl"},
       [] {
         Put("keep.ctl", "mine\r\n");
         ::link("keep.ctl", "tarno.ctl~");
       }},
      {"not there yet, listed in another case", {"tarno.ctl", "TARNO.CTL~"}, [] {}},
  };
  for (const Case& c : cases) {
    test::TempDir here;
    here.Write("tarno.ctl", kFixture);
    c.arrange();
    const std::string before = here.Listing();
    Session s;
    s.Listed(c.listed);
    s.app.Saves.Backup = true;
    tui::Screen shown;
    s.console.Push(Keys("Enter") + EditAndSave() +
                   test::ChooseItem({kBackItem, kit::kLeaveItem}, kit::kLeaveItem));
    s.console.OnWait = [&](const tui::Screen& screen) {
      if (test::Shows(screen, "Cannot save")) shown = screen;
    };
    EditControlFile(s.app);
    EXPECT_TRUE(test::Shows(shown, "Cannot save tarno.ctl~")) << c.name;
    EXPECT_TRUE(test::Shows(shown, "It is a listed control file")) << c.name;
    EXPECT_EQ(here.Read("tarno.ctl"), kFixture) << c.name;
    if (here.Exists("tarno.ctl~")) {
      EXPECT_EQ(here.Read("tarno.ctl~"), "mine\r\n") << c.name;
    }
    EXPECT_EQ(here.Listing(), before) << c.name;
  }
}

// Where no backup is made there is nothing to guard: a file not on disk yet, or no --backup.
TEST(BackupGuard, NoBackupNoGuard) {
  for (bool backup : {false, true}) {
    test::TempDir here;
    here.Write("tarno.ctl~", "mine\r\n");
    if (!backup) here.Write("tarno.ctl", kFixture);
    Session s;
    s.Listed({"tarno.ctl", "tarno.ctl~"});
    s.app.Saves.Backup = backup;
    EXPECT_TRUE(s.EditWhile([] {}, {})) << backup;
    EXPECT_EQ(here.Read("tarno.ctl"), ctlfile::WriteControlFile(s.app.ControlFile)) << backup;
    EXPECT_EQ(here.Read("tarno.ctl~"), "mine\r\n") << backup;
  }
}

}  // namespace
}  // namespace lumeck::editors

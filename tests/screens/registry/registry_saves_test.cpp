// The saves of tarno.cue and node.cue when something stands in their way: a file changed on disk
// since the run read it, a save that fails, a backup that would replace a listed control file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "files/file_error.h"
#include "kit/save_boxes.h"
#include "registry/control_file_list.h"
#include "registry/node_address.h"
#include "screens/registry/registry_screens.h"
#include "support/box_keys.h"
#include "support/keys.h"
#include "support/menus.h"
#include "support/run_to.h"
#include "support/screen_asserts.h"
#include "support/temp_dir.h"
#include "tui/scripted_console.h"

namespace lumeck::registry_screens {
namespace {

using test::Keys;
using test::Text;

constexpr const char* kList = " 1 \r\ntarno.ctl   \r\n\x1a";
constexpr const char* kNode = "123/45     \r\n\x1a";
// The list another writer saved meanwhile, and the one this run saves after adding notes.ctl.
constexpr const char* kOtherList = " 2 \r\ntarno.ctl   \r\none.ctl     \r\n\x1a";
constexpr const char* kOurList = " 2 \r\ntarno.ctl   \r\nnotes.ctl   \r\n\x1a";
constexpr const char* kOtherNode = "77/1       \r\n\x1a";

const test::KeySeq kAddNotes = Keys("Enter") + Text("notes.ctl") + Keys("Enter Down Enter");
// "Save changes?": " Yes (Saves information)   " is its first item.
const test::KeySeq kSaveChanges = Keys("Enter");
// The setup's net typed as 9, then its Save.
const test::KeySeq kNetAndSave = Keys("Enter") + Text("9") + Keys("Enter Down Down Enter");

void Put(const char* name, const char* bytes) {
  ::unlink(name);
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::string_view text(bytes);
  ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fd);
}

bool Shows(const tui::Screen& screen, std::string_view text) {
  for (int r = 1; r <= 25; ++r)
    if (test::Row(screen, r).find(text) != std::string::npos) return true;
  return false;
}

// A run in a fresh directory that holds both registry files, read as start-up reads them.
// `meanwhile` runs once, at the first wait that shows `when`; each box that comes is counted
// and kept as it waited for its first key.
struct Session {
  explicit Session(bool monochrome = false) : app(console, monochrome) {
    dir.Write("tarno.cue", kList);
    dir.Write("node.cue", kNode);
    app.NodeAddress = registry::LoadNodeAddress(&app.SeenNodeAddress);
    app.ControlFiles = registry::LoadControlFileList(&app.SeenControlFileList);
    console.OnWait = [this](const tui::Screen& screen) {
      if (!done && Shows(screen, when)) {
        done = true;
        meanwhile();
      }
      const bool inBox = Shows(screen, kit::kSinceRead) || Shows(screen, "Cannot save");
      if (inBox && !wasInBox) {
        ++boxes;
        box = screen;
      }
      wasInBox = inBox;
      last = screen;
    };
  }

  // Runs the screen on the keys; true when it returned, false when it still waits.
  template <typename Screen>
  bool Run(const test::KeySeq& keys, Screen screenFunction) {
    console.Push(keys);
    try {
      screenFunction(app);
      return true;
    } catch (const tui::ScriptExhausted&) {
      return false;
    }
  }

  test::TempDir dir;
  tui::ScriptedConsole console;
  kit::App app;
  std::string when = "Save changes?";
  std::function<void()> meanwhile = [] {};
  bool done = false;
  int boxes = 0;
  bool wasInBox = false;
  tui::Screen box;
  tui::Screen last;
};

class RegistryBoxLook : public ::testing::TestWithParam<bool> {};

TEST_P(RegistryBoxLook, ChangedOnDiskAndFailedSaveInBothSchemes) {
  const bool monochrome = GetParam();
  const int bar = monochrome ? 0x70 : 0x4F;
  {
    Session s(monochrome);
    s.meanwhile = [] { Put("tarno.cue", kOtherList); };
    EXPECT_FALSE(s.Run(kAddNotes + kSaveChanges, AddScreen));
    test::ExpectPicture(s.box, 8, 24,
                        {"┌───────────────────────────────┐",  //
                         "│ tarno.cue was changed on disk │",  //
                         "│ since Lumeck read it          │",  //
                         "│                               │",  //
                         "│ ┌───────────────────────┐     │",  //
                         "│ │ Keep the file on disk │     │",  //
                         "│ │ Save over it          │     │",  //
                         "│ └───────────────────────┘     │",  //
                         "└───────────────────────────────┘"});
    for (int r = 8; r <= 16; ++r)
      if (r != 13) {
        EXPECT_ATTR(s.box, r, 24, 56, 0x0F) << "row " << r;
      }
    EXPECT_ATTR(s.box, 13, 27, 49, bar) << "the bar on the item that writes nothing";
    for (int r = 9; r <= 17; ++r) EXPECT_ATTR(s.box, r, 57, 58, 0x70) << "shadow, row " << r;
    EXPECT_EQ(s.dir.Read("tarno.cue"), kOtherList);
  }
  {
    Session s(monochrome);
    s.meanwhile = [] { Put("node.cue", kOtherNode); };
    s.when = " Setup ";
    EXPECT_FALSE(s.Run(kNetAndSave, NodeAddressSetup));
    EXPECT_TRUE(Shows(s.box, "node.cue was changed on disk"));
    EXPECT_TRUE(Shows(s.box, " Keep the file on disk "));
  }
  {
    Session s(monochrome);
    ::chmod("tarno.cue", 0444);
    EXPECT_FALSE(s.Run(kAddNotes + kSaveChanges, AddScreen));
    test::ExpectPicture(s.box, 8, 27,
                        {"┌──────────────────────────┐",  //
                         "│ Cannot save tarno.cue    │",  //
                         "│ Permission denied        │",  //
                         "│                          │",  //
                         "│ ┌──────────────────────┐ │",  //
                         "│ │ Back to the list     │ │",  //
                         "│ │ Leave without saving │ │",  //
                         "│ └──────────────────────┘ │",  //
                         "└──────────────────────────┘"});
    EXPECT_ATTR(s.box, 13, 30, 51, bar);
    EXPECT_ATTR(s.box, 14, 30, 51, 0x0F);
    EXPECT_EQ(s.dir.Read("tarno.cue"), kList);
  }
}

INSTANTIATE_TEST_SUITE_P(Schemes, RegistryBoxLook, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Monochrome" : "Colour"; });

// The box's items: the one that writes nothing first.
const std::vector<std::string> kItems = {kit::kKeepItem, kit::kSaveOverItem};

bool ShowsChangedBox(const tui::Screen& screen) { return Shows(screen, kit::kSinceRead); }

class ChangedListKeys : public ::testing::TestWithParam<test::BoxKey> {};

// From the main menu's Add: the file on disk kept or saved over, then the main menu.
TEST_P(ChangedListKeys, KeepTheFileOnDiskOrSaveOverIt) {
  const test::BoxKey& c = GetParam();
  Session s;
  s.meanwhile = [] { Put("tarno.cue", kOtherList); };
  s.console.Push(test::ChooseMainItem("Add a control") + kAddNotes + kSaveChanges);
  const test::BoxDrive drive = test::DriveBox(
      s.console, c, kItems, ShowsChangedBox,
      [](const tui::Screen& screen, int) { return test::ShowsMainMenu(screen); },
      [&] { app::MainMenuLoop(s.app); });
  EXPECT_EQ(drive.How, test::Ended::kArrived) << "back at the main menu";
  EXPECT_EQ(drive.Boxes, 1);
  EXPECT_TRUE(drive.KeysUsed) << "the box came with the save";
  EXPECT_EQ(s.console.beeps(), c.Beeps);
  EXPECT_EQ(s.dir.Read("tarno.cue"), drive.Item == 1 ? kOtherList : kOurList);
  // What the run shows from now on is what the file holds.
  EXPECT_EQ(registry::FormatControlFileList(s.app.ControlFiles), s.dir.Read("tarno.cue"));
  EXPECT_EQ(s.dir.Listing(), "node.cue\ntarno.cue\n");
}

INSTANTIATE_TEST_SUITE_P(Keys, ChangedListKeys, ::testing::ValuesIn(test::BoxKeys()),
                         test::BoxKeyName());

class ChangedNodeKeys : public ::testing::TestWithParam<test::BoxKey> {};

TEST_P(ChangedNodeKeys, KeepTheFileOnDiskOrSaveOverItThenTheMainMenu) {
  const test::BoxKey& c = GetParam();
  Session s;
  s.meanwhile = [] { Put("node.cue", kOtherNode); };
  s.when = " Setup ";
  s.console.Push(test::ChooseMainItem("Edit node number") + kNetAndSave);
  const test::BoxDrive drive = test::DriveBox(
      s.console, c, kItems, ShowsChangedBox,
      [](const tui::Screen& screen, int) { return test::ShowsMainMenu(screen); },
      [&] { app::MainMenuLoop(s.app); });
  EXPECT_EQ(drive.How, test::Ended::kArrived) << "back at the main menu";
  EXPECT_EQ(drive.Boxes, 1);
  EXPECT_TRUE(drive.KeysUsed) << "the box came with the save";
  EXPECT_EQ(s.console.beeps(), c.Beeps);
  EXPECT_EQ(s.dir.Read("node.cue"), drive.Item == 1 ? kOtherNode : "9/45       \r\n\x1a");
  EXPECT_EQ(s.app.NodeAddress, drive.Item == 1 ? "77/1       " : "9/45       ");
}

INSTANTIATE_TEST_SUITE_P(Keys, ChangedNodeKeys, ::testing::ValuesIn(test::BoxKeys()),
                         test::BoxKeyName());

// A deletion kept out by the other writer's list: the list shown is the file's.
TEST(ChangedRegistryFile, KeepAfterADeletionShowsTheFileOnDisk) {
  Session s;
  s.dir.Write("tarno.cue", kOurList);
  s.app.ControlFiles = registry::LoadControlFileList(&s.app.SeenControlFileList);
  s.meanwhile = [] { Put("tarno.cue", kOtherList); };
  EXPECT_TRUE(s.Run(Keys("Enter Down Enter Down Enter Down Enter") + kSaveChanges + Keys("Enter"),
                    DeleteScreen));
  EXPECT_EQ(s.boxes, 1);
  EXPECT_EQ(s.dir.Read("tarno.cue"), kOtherList);
  EXPECT_EQ(s.app.ControlFiles.Name(2), "one.ctl     ");
}

// A first run whose node.cue another writer filled meanwhile: kept, it is the address, and the
// main menu follows; kept holding no address (an empty line of its own), the setup comes again.
TEST(ChangedRegistryFile, AFirstRunKeepsTheAddressOnDiskOrAsksAgain) {
  for (const char* other : {"77/1       \r\n\x1a", "\r\n"}) {
    test::TempDir dir;
    tui::ScriptedConsole console;
    kit::App app(console, false);
    bool done = false;
    tui::Screen last;
    console.OnWait = [&](const tui::Screen& screen) {
      if (!done && Shows(screen, " Setup ")) {
        done = true;
        Put("node.cue", other);
      }
      last = screen;
    };
    console.Push(Keys("Enter") + Text("9") + Keys("Enter Down Enter") + Text("4") +
                 Keys("Enter Down Down Enter") + Keys("Enter"));
    const bool kept = other[0] == '7';
    // Kept: the box gone, the main menu; kept blank: the box gone, the setup again.
    EXPECT_EQ(test::RunTo(
                  console,
                  [kept](const tui::Screen& screen) {
                    return !ShowsChangedBox(screen) &&
                           (kept ? test::ShowsMainMenu(screen) : Shows(screen, " Setup "));
                  },
                  [&] { app::StartUp(app); }),
              test::Ended::kArrived)
        << other;
    EXPECT_EQ(dir.Read("node.cue"), other);
    if (kept) {
      EXPECT_TEXT(last, 2, 32, app::kTitle);
      EXPECT_EQ(app.NodeAddress, "77/1       ");
    } else {
      EXPECT_TEXT(last, 2, 7, " Setup ") << "asked again";
      EXPECT_TEXT(last, 5, 12, "     ");
    }
  }
}

// Kept, a file that is no longer a list or an address stops the run as at start-up.
TEST(ChangedRegistryFile, KeepingAFileThatCannotBeReadStops) {
  Session s;
  s.meanwhile = [] { Put("tarno.cue", " 11 \r\n\x1a"); };
  s.console.Push(kAddNotes + kSaveChanges + Keys("Enter"));
  EXPECT_THROW(AddScreen(s.app), files::FileError);
  EXPECT_EQ(s.dir.Read("tarno.cue"), " 11 \r\n\x1a");
  Session n;
  n.when = " Setup ";
  n.meanwhile = [] { Put("node.cue", ""); };
  n.console.Push(test::ChooseMainItem("Edit node number") + kNetAndSave + Keys("Enter"));
  EXPECT_THROW(app::MainMenuLoop(n.app), files::FileError);
  EXPECT_EQ(n.dir.Read("node.cue"), "");
}

// A save that fails keeps the change: back to the screen it came from, the cause mended, saved
// again; or left, the change dropped and the file as it is.
TEST(FailedRegistrySave, BackMendSaveAgainOrLeave) {
  struct Case {
    const char* name;
    const char* file;
    test::KeySeq keys;                 // up to the save that fails
    test::KeySeq again;                // from the screen it came back to: the save once more
    bool (*back)(const tui::Screen&);  // the screen the save came from, the change still there
    const char* saved;                 // the file after the second save
    bool (*run)(Session&, const test::KeySeq&);
  };
  const auto add = [](Session& s, const test::KeySeq& k) { return s.Run(k, AddScreen); };
  const auto del = [](Session& s, const test::KeySeq& k) { return s.Run(k, DeleteScreen); };
  const auto setup = [](Session& s, const test::KeySeq& k) { return s.Run(k, NodeAddressSetup); };
  const Case cases[] = {
      {"Add", "tarno.cue", kAddNotes + kSaveChanges, Keys("Down Enter") + kSaveChanges,
       [](const tui::Screen& screen) {
         return Shows(screen, " Add a control file ") && Shows(screen, "(B) -    notes.ctl");
       },
       kOurList, add},
      {"Delete", "tarno.cue", Keys("Enter Down Enter Down Enter Down Enter") + kSaveChanges,
       Keys("Down Enter") + kSaveChanges,
       [](const tui::Screen& screen) {
         return Shows(screen, " Delete a control file ") && Shows(screen, "(A) -") &&
                !Shows(screen, "(B) -");
       },
       kList, del},
      {"Setup", "node.cue", kNetAndSave, Keys("Down Down Enter"),
       [](const tui::Screen& screen) {
         return screen.Text(2, 7, 7) == " Setup " && screen.Text(5, 12, 5) == "    9";
       },
       "9/45       \r\n\x1a", setup},
  };
  for (const Case& c : cases) {
    for (bool leave : {false, true}) {
      Session s;
      if (std::string(c.name) == "Delete") {
        s.dir.Write("tarno.cue", kOurList);
        s.app.ControlFiles = registry::LoadControlFileList(&s.app.SeenControlFileList);
      }
      const std::string before = s.dir.Read(c.file);
      const std::string node = s.app.NodeAddress;
      ::chmod(c.file, 0444);
      const std::string file = c.file;
      bool backShown = false;
      const auto onWait = s.console.OnWait;
      s.console.OnWait = [&](const tui::Screen& screen) {
        onWait(screen);
        // Back on the screen of the save, the change there: the operator mends the cause.
        if (s.boxes == 1 && !s.wasInBox && c.back(screen)) {
          backShown = true;
          ::chmod(file.c_str(), 0644);
        }
      };
      const test::KeySeq answer = leave ? Keys("Down Enter") : Keys("Enter") + c.again;
      EXPECT_TRUE(c.run(s, c.keys + answer)) << c.name << leave;
      EXPECT_EQ(s.boxes, 1) << c.name << leave;
      EXPECT_TRUE(Shows(s.box, "Cannot save " + file)) << c.name;
      EXPECT_TRUE(Shows(s.box, "Permission denied")) << c.name;
      EXPECT_EQ(s.console.Pending(), 0u) << c.name << leave;
      if (leave) {
        EXPECT_FALSE(backShown) << c.name;
        EXPECT_EQ(s.dir.Read(c.file), before) << c.name;
        EXPECT_EQ(registry::FormatControlFileList(s.app.ControlFiles), s.dir.Read("tarno.cue"))
            << c.name << ": the change dropped";
        EXPECT_EQ(s.app.NodeAddress, node) << c.name;
        ::chmod(c.file, 0644);
      } else {
        EXPECT_TRUE(backShown) << c.name;
        EXPECT_EQ(s.dir.Read(c.file), c.saved) << c.name;
      }
      EXPECT_EQ(s.dir.Listing(), "node.cue\ntarno.cue\n") << c.name;
    }
  }
}

// With --backup, tarno.cue~ or node.cue~ listed as a control file is never replaced: the save
// stops through the failed-save box and neither file is written.
TEST(BackupGuard, ARegistryBackupNeverReplacesAListedControlFile) {
  constexpr const char* kListsBackups =
      " 3 \r\ntarno.ctl   \r\ntarno.cue~  \r\nNODE.CUE~   \r\n\x1a";
  for (const char* backup : {"tarno.cue~", "node.cue~"}) {
    Session s;
    s.dir.Write("tarno.cue", kListsBackups);
    s.app.ControlFiles = registry::LoadControlFileList(&s.app.SeenControlFileList);
    s.dir.Write(backup, "mine\r\n");
    s.app.Saves.Backup = true;
    const bool list = std::string(backup) == "tarno.cue~";
    s.console.Push((list ? kAddNotes + kSaveChanges : kNetAndSave) + Keys("Down Enter"));
    if (list) {
      AddScreen(s.app);
    } else {
      NodeAddressSetup(s.app);
    }
    EXPECT_TRUE(Shows(s.box, std::string("Cannot save ") + backup)) << backup;
    EXPECT_TRUE(Shows(s.box, registry::kListedBackup)) << backup;
    EXPECT_EQ(s.dir.Read(backup), "mine\r\n");
    EXPECT_EQ(s.dir.Read("tarno.cue"), kListsBackups);
    EXPECT_EQ(s.dir.Read("node.cue"), kNode);
  }
}

}  // namespace
}  // namespace lumeck::registry_screens

// A save that fails: the message box with its menu, the way back to the keyword menu and the way
// out without saving; and the plain message box beside it, which stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "kit/frame.h"
#include "kit/message_box.h"
#include "kit/save_boxes.h"
#include "screens/editors/keyword_menu.h"
#include "screens/editors/open_control_file.h"
#include "support/box_keys.h"
#include "support/child.h"
#include "support/keys.h"
#include "support/menus.h"
#include "support/run_to.h"
#include "support/screen_asserts.h"
#include "support/temp_dir.h"
#include "tui/scripted_console.h"

namespace lumeck::editors {
namespace {

using test::Keys;

// Compared byte for byte after each failed save, line ends and closing 0x1A included, so a file
// that was merely rewritten in another layout would be noticed as well.
constexpr const char* kFixture = "NODE 120/7\r\nAKA 2:120/8\r\nMAILPATH C:\\MAIL\\\r\n\x1a";
constexpr const char* kRegistry = " 1 \r\ntarno.ctl   \r\n\x1a";
constexpr const char* kNodeCue = "123/45     \r\n\x1a";

// From the keyword menu: the node dialog's net becomes 9, Done, then Save.
test::KeySeq EditAndSave() {
  // Changes the net alone, so NODE 120/7 becomes NODE 9/7. The tests tell by this whether the edit
  // was kept or dropped. End reaches the dialog's last item however many stand before it.
  return test::ChooseKeyword("Node") + Keys("Enter 9 Enter End Enter") + test::SaveItem();
}

using test::ExpectPicture;

// Recognises the box by its first words. The plain message box in this file says "Cannot read", so
// it would not be taken for this one.
bool ShowsFailureBox(const tui::Screen& screen) { return test::Shows(screen, "Cannot save"); }

// The box's items, the way back first.
const std::vector<std::string> kItems = {kBackItem, kit::kLeaveItem};

TEST(PlainMessageBox, KeepsItsLayoutAndTakesOneKey) {
  tui::ScriptedConsole console;
  kit::App app(console, false);
  kit::ScreenBackground(app.screen());
  // One key more than the box should take. The Enter still pending at the end shows that it closed
  // on the first key and did not wait for a particular one.
  console.Push(Keys("x Enter"));
  kit::MessageBox(app, {"Cannot read tarno.ctl", "Permission denied"});
  const tui::Screen& s = console.screen();
  ExpectPicture(s, 9, 26,
                {"┌───────────────────────────┐",  //
                 "│ Cannot read tarno.ctl     │",  //
                 "│ Permission denied         │",  //
                 "│                           │",  //
                 "│ Press any key to continue │",  //
                 "└───────────────────────────┘"});
  for (int r = 9; r <= 14; ++r) EXPECT_ATTR(s, r, 26, 54, 0x0F);
  // The shadow lies one row lower and two columns further right than the box: rows 10 to 15 beside
  // it, and row 15 below it from column 28.
  for (int r = 10; r <= 15; ++r) EXPECT_ATTR(s, r, 55, 56, 0x70) << "shadow";
  EXPECT_ATTR(s, 15, 28, 56, 0x70);
  EXPECT_EQ(s.CursorRow(), 13);
  // Just behind the prompt, whose 25 characters fill columns 28 to 52.
  EXPECT_EQ(s.CursorColumn(), 53);
  EXPECT_EQ(console.Pending(), 1u) << "one key taken, whatever it is";
  EXPECT_EQ(console.beeps(), 0);
}

// One listed file, tarno.ctl, read-only: every save of it fails.
void ListReadOnlyFile(kit::App& app) {
  // Call it after the file has been written: chmod needs the file to exist, and the read-only mode
  // would get in the way of a later write.
  app.NodeAddress = "123/45     ";
  app.ControlFiles.Count = 1;
  app.ControlFiles.Name(1) = "tarno.ctl   ";
  ::chmod("tarno.ctl", 0444);
}

// The box over the keyword menu, as it waits for its first key, in both schemes.
class FailureBoxLook : public ::testing::TestWithParam<bool> {};

TEST_P(FailureBoxLook, MessageOverAMenuWithTheBarOnTheWayBack) {
  const bool monochrome = GetParam();
  test::TempDir dir;
  dir.Write("tarno.ctl", kFixture);
  tui::ScriptedConsole console;
  kit::App app(console, monochrome);
  ListReadOnlyFile(app);
  // The first Enter picks the single listed file; the rest edits it and tries to save. No key is
  // left for the box, so it is seen as it first appears.
  console.Push(Keys("Enter") + EditAndSave());
  tui::Screen shown;
  // Overwritten at each wait, so it ends up holding the last screen the run stopped at, which is
  // the one with the box.
  console.OnWait = [&](const tui::Screen& screen) { shown = screen; };
  EXPECT_EQ(test::RunTo(console, ShowsFailureBox, [&] { EditControlFile(app); }),
            test::Ended::kArrived);
  ::chmod("tarno.ctl", 0644);

  ExpectPicture(shown, 8, 25,
                {"┌──────────────────────────────┐",  //
                 "│ Cannot save tarno.ctl        │",  //
                 "│ Permission denied            │",  //
                 "│                              │",  //
                 "│ ┌──────────────────────────┐ │",  //
                 "│ │ Back to the keyword menu │ │",  //
                 "│ │ Leave without saving     │ │",  //
                 "│ └──────────────────────────┘ │",  //
                 "└──────────────────────────────┘"});
  const int bar = monochrome ? 0x70 : 0x4F;
  // Row 13 is left out because it mixes two attributes; it is checked in three pieces below.
  for (int r = 8; r <= 16; ++r)
    if (r != 13) {
      EXPECT_ATTR(shown, r, 25, 56, 0x0F) << "row " << r;
    }
  EXPECT_ATTR(shown, 13, 25, 27, 0x0F);
  // Columns 28 to 53 are the item's 24 letters and blanks with one blank on either side, 26 in
  // all.
  EXPECT_ATTR(shown, 13, 28, 53, bar) << "the bar over the whole first item";
  EXPECT_ATTR(shown, 13, 54, 56, 0x0F);
  for (int r = 9; r <= 17; ++r) EXPECT_ATTR(shown, r, 57, 58, 0x70) << "shadow, row " << r;
  EXPECT_ATTR(shown, 17, 27, 58, 0x70);
  EXPECT_EQ(shown.CursorRow(), 13);
  EXPECT_EQ(shown.CursorColumn(), 54) << "right of the highlighted item, as every menu leaves it";
  // The refused save must not have shortened or emptied the file on its way to failing.
  EXPECT_EQ(dir.Read("tarno.ctl"), kFixture);
}

INSTANTIATE_TEST_SUITE_P(Schemes, FailureBoxLook, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Monochrome" : "Colour"; });

class FailureBoxKeys : public ::testing::TestWithParam<test::BoxKey> {};

// Back: the keyword menu drawn anew on its first item, the edit kept; or left without saving:
// the main menu, the edit dropped, and the file opened again as it was.
TEST_P(FailureBoxKeys, GoBackWithTheEditsOrLeaveWithoutThem) {
  const test::BoxKey& c = GetParam();
  test::TempDir dir;
  dir.Write("tarno.ctl", kFixture);
  tui::ScriptedConsole console;
  kit::App app(console, false);
  ListReadOnlyFile(app);
  // Starts from the main menu and not from EditControlFile, so that leaving without saving has a
  // screen to come back to.
  console.Push(test::ChooseMainItem("Edit an existing") + Keys("Enter") + EditAndSave());
  // Each key case says how the box is answered, and the result tells which item that came to. The
  // item picks the screen to wait for: 1 is the keyword menu with its bar on the first item,
  // otherwise the main menu.
  const test::BoxDrive drive = test::DriveBox(
      console, c, kItems, ShowsFailureBox,
      [](const tui::Screen& screen, int item) {
        return item == 1 ? test::KeywordBarOnFirst(screen, 0x4F) : test::ShowsMainMenu(screen);
      },
      [&] { app::MainMenuLoop(app); });
  EXPECT_EQ(drive.How, test::Ended::kArrived)
      << (drive.Item == 1 ? "the keyword menu, drawn anew without the box" : "the main menu");
  // Going back must not try the save again by itself, which would bring up a second box.
  EXPECT_EQ(drive.Boxes, 1);
  EXPECT_TRUE(drive.KeysUsed) << "the box came with the save";
  EXPECT_EQ(console.beeps(), c.Beeps);
  if (drive.Item == 1) {
    // The 9 comes from the edit and the 7 from the file, so both the typed net and the untouched
    // node are still in memory.
    EXPECT_EQ(app.ControlFile.NodeLine, "NODE 9/7                 ") << "the edit is kept";
    EXPECT_EQ(app.NodeAddress, "9/7        ");
    // The AKA read from the file is still there too: going back keeps the whole control file in
    // memory, not just the edited line.
    EXPECT_EQ(app.ControlFile.AkaCount, 1);
    ::chmod("tarno.ctl", 0644);
  } else {
    EXPECT_EQ(app.ControlFile.NodeLine, "NODE 120/7               ") << "the edit is dropped";
    // Not the 123/45 the app was given at first: opening the file had already replaced that with
    // the file's own address, and dropping the edit goes back to that point.
    EXPECT_EQ(app.NodeAddress, "120/7      ") << "as the file gave it when opened";
    ::chmod("tarno.ctl", 0644);
    // Opens the file a second time, to show that nothing of the dropped edit lingers in memory and
    // gets mixed with what is read.
    console.Push(test::ChooseMainItem("Edit an existing") + Keys("Enter"));
    EXPECT_EQ(test::RunTo(console, test::ShowsKeywordMenu, [&] { app::MainMenuLoop(app); }),
              test::Ended::kArrived);
    EXPECT_EQ(app.ControlFile.NodeLine, "NODE 120/7               ") << "opened again: as before";
  }
  EXPECT_EQ(dir.Read("tarno.ctl"), kFixture);
  // The listing would also show a half-written copy that the failed save had left beside the file.
  EXPECT_EQ(dir.Listing(), "tarno.ctl\n") << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Keys, FailureBoxKeys, ::testing::ValuesIn(test::BoxKeys()),
                         test::BoxKeyName());

// Through the main menu, whatever the cause: " Leave without saving " reaches the main menu,
// and " Quit Lumeck " ends the run with the file as it was.
TEST(FailedSaveRoad, LeaveReachesTheMainMenuAndQuitEnds) {
  // Each cause gets a directory and files of its own, so what one fault changes cannot reach the
  // next.
  for (const test::SaveFault& c : test::SaveFaults()) {
    test::TempDir dir;
    dir.Write("tarno.cue", kRegistry);
    dir.Write("node.cue", kNodeCue);
    dir.Write("tarno.ctl", kFixture);
    // After the writes, because the fault may take away the rights they need.
    c.arrange();
    // The whole program runs in a child process, and its exit status is all that comes back. The
    // numbers 2 to 5 name the first step that failed: no box, no main menu after it, keys left
    // over, no farewell.
    const int status = test::RunInChild(
        [] {
          tui::ScriptedConsole console;
          kit::App app(console, false);
          console.Push(test::ChooseMainItem("Edit an existing") + Keys("Enter") + EditAndSave() +
                       test::ChooseItem(kItems, kit::kLeaveItem) + test::ChooseMainItem("Quit"));
          bool boxShown = false;
          bool mainMenuAfterBox = false;
          console.OnWait = [&](const tui::Screen& screen) {
            if (ShowsFailureBox(screen)) boxShown = true;
            // The main menu is also on the screen before the file is opened, so it counts only
            // once the box has been seen and has gone.
            if (boxShown && !ShowsFailureBox(screen) && test::ShowsMainMenu(screen))
              mainMenuAfterBox = true;
          };
          app::StartUp(app);
          if (!boxShown) return 2;
          if (!mainMenuAfterBox) return 3;
          if (console.Pending() != 0) return 4;
          return test::Row(console.screen(), 1).starts_with(app::kFarewell) ? 0 : 5;
        },
        c.options);
    ::chmod(".", 0755);
    ::chmod("tarno.ctl", 0644);
    // The rights of the directory and the file are put back just above, whatever the fault did to
    // them, so that the reads that follow do not fail for that reason.
    EXPECT_EQ(status, 0) << c.name;
    EXPECT_EQ(dir.Read("tarno.ctl"), kFixture) << c.name;
    // The list and the node address are checked as well: leaving without saving must not let the
    // edited address reach node.cue.
    EXPECT_EQ(dir.Read("tarno.cue"), kRegistry) << c.name;
    EXPECT_EQ(dir.Read("node.cue"), kNodeCue) << c.name;
    EXPECT_EQ(dir.Listing(), "node.cue\ntarno.ctl\ntarno.cue\n") << c.name;
  }
}

}  // namespace
}  // namespace lumeck::editors

/*
 * Plays key scripts through DeleteScreen, which goes from its menu to a list of names to pick from
 * and then to a confirmation. Listed brings memory and tarno.cue to the same state, Run feeds the
 * keys, and waits[n] is the screen after n keys. A confirmed deletion shows in the list at once,
 * but the file changes only after Yes at the save question on leaving. A script that deletes
 * nothing has to end with Return, as no question comes.
 */
#include <gtest/gtest.h>

#include "registry/control_file_list.h"
#include "registry/registry_fixture.h"
#include "screens/registry/registry_screens.h"

namespace lumeck::registry_screens {

using namespace registry;  // NOLINT: the data these screens show
namespace {

using test::Keys;

const test::KeySeq kDelete = Keys("Enter");
const test::KeySeq kReturn = Keys("Down Enter");
// The two questions have opposite orders: Enter means No in the confirmation but Yes at the save
// question, so kNo and kSave are the same key with opposite effects on the outcome.
const test::KeySeq kNo = Keys("Enter");  // " No  " comes first in the confirmation
const test::KeySeq kYes = Keys("Down Enter");
const test::KeySeq kSave = Keys("Enter");  // " Yes (Saves information)   "
const test::KeySeq kDiscard = Keys("Down Enter");

class DeleteScreenTest : public test::RegistryTest {
 protected:
  void Listed(const std::vector<std::string>& names) {
    SetList(names);
    SaveControlFileList(app.ControlFiles);
    app.ControlFiles = LoadControlFileList(&app.SeenControlFileList);  // as start-up reads it
    before = dir.Read("tarno.cue");
  }
  std::string before;
};

TEST_F(DeleteScreenTest, DeletingTheSecondOfThreeAndNoBringsAllBack) {
  Listed({"one.ctl", "two.ctl", "three.ctl"});
  Run(kDelete + Keys("Down Enter") + kYes + kReturn + kDiscard, DeleteScreen);

  const tui::Screen& menu = waits[0];
  EXPECT_TEXT(menu, 2, 38, "Tarno.ctl");
  EXPECT_EQ(menu.At(4, 31).Ch, 218);
  EXPECT_EQ(menu.At(8, 52).Ch, 217);
  EXPECT_TEXT(menu, 6, 33, "(B) -      two.ctl");
  EXPECT_TEXT(menu, 3, 3, " Delete a control file ");
  EXPECT_TEXT(menu, 4, 3, " Return to main menu   ");
  EXPECT_EQ(menu.At(3, 27).Ch, ' ');  // the panel's one column beside the menu
  EXPECT_ATTR(menu, 3, 28, 29, 0x00);

  const tui::Screen& pick = waits[1];
  EXPECT_ATTR(pick, 2, 38, 46, 0x4F);
  EXPECT_ATTR(pick, 3, 3, 25, 0x0F);
  EXPECT_TEXT(pick, 5, 32, " (A) -      one.ctl ");
  EXPECT_ATTR(pick, 5, 32, 51, 0x4F);
  EXPECT_TEXT(pick, 6, 32, " (B) -      two.ctl ");

  // Three keys so far: Enter, Down, Enter. With n names the question box starts on row n + 8 and
  // the box with No and Yes on row n + 11, here 11 and 14; ten names give 18 and 21.
  const tui::Screen& confirm = waits[3];  // n = 3
  EXPECT_EQ(confirm.At(11, 28).Ch, 218);
  EXPECT_EQ(confirm.At(13, 49).Ch, 217);
  EXPECT_TEXT(confirm, 12, 30, "Delete this file ?");
  EXPECT_ATTR(confirm, 12, 30, 47, 0x4F);
  EXPECT_ATTR(confirm, 12, 29, 29, 0x0F);
  EXPECT_EQ(confirm.At(14, 36).Ch, 218);
  EXPECT_EQ(confirm.At(17, 42).Ch, 217);
  EXPECT_TEXT(confirm, 15, 37, " No  ");
  EXPECT_ATTR(confirm, 15, 37, 41, 0x4F);
  EXPECT_TEXT(confirm, 16, 37, " Yes ");
  EXPECT_ATTR(confirm, 16, 37, 41, 0x0F);

  // After two more keys three.ctl has moved up into place (B), and the list box ends on row 7
  // instead of 8.
  const tui::Screen& deleted = waits[5];
  EXPECT_TEXT(deleted, 5, 33, "(A) -      one.ctl");
  EXPECT_TEXT(deleted, 6, 33, "(B) -    three.ctl");
  EXPECT_EQ(deleted.At(7, 52).Ch, 217);

  EXPECT_TEXT(waits[7], 2, 9, "Save changes?");
  // No at the save question restores the list in memory too, with two.ctl back in its old place.
  EXPECT_EQ(app.ControlFiles.Count, 3);
  EXPECT_EQ(app.ControlFiles.Name(2), "two.ctl     ");
  EXPECT_EQ(dir.Read("tarno.cue"), before);
  EXPECT_EQ(console.beeps(), 0);
}

TEST_F(DeleteScreenTest, YesSavesTheShorterList) {
  Listed({"one.ctl", "two.ctl", "three.ctl"});
  Run(kDelete + Keys("Enter") + kYes + kReturn + kSave, DeleteScreen);
  EXPECT_EQ(dir.Read("tarno.cue"), " 2 \r\ntwo.ctl     \r\nthree.ctl   \r\n\x1a");
}

TEST_F(DeleteScreenTest, OneNameRefusesDeleteSilently) {
  Listed({"tarno.ctl"});
  // A single name cannot be deleted: Enter on the first item opens no pick list and leaves the
  // screen as it was.
  Run(kDelete + kReturn, DeleteScreen);
  EXPECT_TRUE(test::SameScreen(waits[1], waits[0]));
  EXPECT_EQ(console.beeps(), 0);
  EXPECT_EQ(dir.Read("tarno.cue"), before);
}

TEST_F(DeleteScreenTest, ConfirmationWithTenNamesStandsOnRows18To24) {
  Listed({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
  Run(kDelete + Keys("End Enter") + kNo + kReturn, DeleteScreen);
  const tui::Screen& confirm = waits[3];
  EXPECT_EQ(confirm.At(18, 28).Ch, 218);
  EXPECT_EQ(confirm.At(20, 49).Ch, 217);
  EXPECT_TEXT(confirm, 19, 30, "Delete this file ?");
  EXPECT_EQ(confirm.At(21, 36).Ch, 218);
  EXPECT_EQ(confirm.At(24, 42).Ch, 217);
  EXPECT_TEXT(confirm, 22, 37, " No  ");
  EXPECT_TEXT(confirm, 23, 37, " Yes ");
  EXPECT_ATTR(confirm, 25, 38, 43, 0x70);  // the menu box's shadow on the last row
  EXPECT_EQ(app.ControlFiles.Count, 10);
}

TEST_F(DeleteScreenTest, NoEscAndIgnoredKeysLeaveTheListAsItWas) {
  // None of these scripts answers a save question, so they fit only if the list is unchanged. In
  // the pick list the letters a and B beep once each while Left and Right are silent, hence the 2.
  struct Case {
    const char* name;
    test::KeySeq keys;
    int beeps;
  } cases[] = {
      {"No in the confirmation", kDelete + Keys("Enter") + kNo + kReturn, 0},
      {"Esc in the pick list", kDelete + Keys("Esc") + kReturn, 0},
      {"Left, Right and letters in the pick list", kDelete + Keys("Left Right a B Esc") + kReturn,
       2},
      {"Esc, Left and Right in the confirmation",
       kDelete + Keys("Space Esc Left Right") + kNo + kReturn, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Listed({"one", "two"});
    // The console's count runs on through the loop, so each case is judged by the difference.
    const int beepsBefore = console.beeps();
    Run(c.keys, DeleteScreen);  // returns without "Save changes?"
    EXPECT_EQ(app.ControlFiles.Count, 2);
    EXPECT_EQ(console.beeps() - beepsBefore, c.beeps);
    EXPECT_EQ(dir.Read("tarno.cue"), before);
  }
}

TEST_F(DeleteScreenTest, LeftAndRightKeepThePickListWaiting) {
  Listed({"one", "two"});
  Run(kDelete + Keys("Left Right Esc") + kReturn, DeleteScreen);
  EXPECT_TEXT(waits[1], 5, 32, " (A) -          one ");
  // The screens after Left and after Right equal the first one, so neither key moves the bar or
  // closes the list.
  EXPECT_TRUE(test::SameScreen(waits[2], waits[1]));
  EXPECT_TRUE(test::SameScreen(waits[3], waits[1]));
}

TEST_F(DeleteScreenTest, TheSpaceBarPicksTheFirstName) {
  Listed({"one", "two"});
  // Both items begin with a blank, so Space matches the first of them and opens the confirmation
  // without Enter.
  Run(kDelete + Keys("Space") + kYes + kReturn + kSave, DeleteScreen);
  EXPECT_EQ(dir.Read("tarno.cue"), " 1 \r\ntwo         \r\n\x1a");
}

}  // namespace
}  // namespace lumeck::registry_screens

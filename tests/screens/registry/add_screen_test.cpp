/*
 * Plays scripted keys into the screen that adds names to the list of control files, and checks the
 * list in memory, tarno.cue on disk and the screens on the way. The fixture collects one screen
 * for each wait for a key, so waits[n] is what stood there before key n, counted from 0. Added
 * names stay in memory until the screen is left; the question asked then either writes them or
 * drops them. A test normally starts with Listed, so that memory and disk agree.
 */
#include <gtest/gtest.h>

#include "registry/control_file_list.h"
#include "registry/registry_fixture.h"
#include "screens/registry/registry_screens.h"

namespace lumeck::registry_screens {

using namespace registry;  // NOLINT: the data these screens show
namespace {

using test::Keys;
using test::Text;

// The bar starts on the first item, the one that adds, so Enter alone chooses it.
const test::KeySeq kAdd = Keys("Enter");
const test::KeySeq kReturn = Keys("Down Enter");
// "Save changes?": " Yes (Saves information)   " is its first item.
const test::KeySeq kSaveChanges = Keys("Enter");
const test::KeySeq kDiscardChanges = Keys("Down Enter");

class AddScreenTest : public test::RegistryTest {
 protected:
  // The list in memory and on disk.
  void Listed(const std::vector<std::string>& names) {
    // Saving and loading again matters: the load also fills SeenControlFileList, so the screen
    // starts from the same state as after a real start. The bytes are kept in before, for the
    // tests that expect no write.
    SetList(names);
    SaveControlFileList(app.ControlFiles);
    app.ControlFiles = LoadControlFileList(&app.SeenControlFileList);  // as start-up reads it
    before = dir.Read("tarno.cue");
  }
  std::string before;
};

TEST_F(AddScreenTest, ANineCharacterNameIsShownAndSaved) {
  Listed({"tarno.ctl"});
  Run(kAdd + Text("notes.ctl") + Keys("Enter") + kReturn + kSaveChanges, AddScreen);

  // The screen before the first key: the menu with its bar on the item that adds, and the list
  // with one name.
  const tui::Screen& menu = waits[0];
  EXPECT_TEXT(menu, 2, 35, "Tarno.ctl");
  EXPECT_EQ(menu.At(1, 33).Ch, 218);
  EXPECT_EQ(menu.At(3, 45).Ch, 217);
  EXPECT_EQ(menu.At(4, 28).Ch, 218);
  EXPECT_EQ(menu.At(6, 49).Ch, 217);
  EXPECT_TEXT(menu, 5, 30, "(A) -    tarno.ctl");
  EXPECT_TEXT(menu, 3, 3, " Add a control file  ");
  EXPECT_ATTR(menu, 3, 3, 23, 0x4F);
  EXPECT_TEXT(menu, 4, 3, " Return to main menu ");
  // The blank panel behind the menu casts a black shadow.
  EXPECT_ATTR(menu, 3, 25, 26, 0x00);
  EXPECT_ATTR(menu, 6, 4, 26, 0x00);

  const tui::Screen& entry = waits[1];
  EXPECT_ATTR(entry, 2, 35, 43, 0x4F);  // the title in emphasis while a name is typed
  EXPECT_ATTR(entry, 3, 3, 23, 0x0F);   // neither item stays highlighted
  EXPECT_EQ(entry.At(7, 49).Ch, 217);   // one row taller than the list
  EXPECT_TEXT(entry, 6, 30, "(B) - ");
  EXPECT_ATTR(entry, 6, 36, 47, 0x4F);
  EXPECT_EQ(entry.CursorRow(), 6);
  EXPECT_EQ(entry.CursorColumn(), 36);

  // Key 0 opens the field, keys 1 to 9 type the name and key 10 is Enter, so wait 11 is the first
  // with the name in the list.
  const tui::Screen& added = waits[11];
  EXPECT_TEXT(added, 5, 30, "(A) -    tarno.ctl");
  EXPECT_TEXT(added, 6, 30, "(B) -    notes.ctl");
  EXPECT_EQ(added.At(7, 49).Ch, 217);

  // Waits 11 and 12 belong to the Down and Enter of kReturn, which puts the question at 13.
  const tui::Screen& question = waits[13];
  EXPECT_TEXT(question, 2, 9, "Save changes?");
  EXPECT_EQ(question.At(1, 7).Ch, 218);
  EXPECT_EQ(question.At(3, 23).Ch, 217);
  EXPECT_TEXT(question, 5, 2, " Yes (Saves information)   ");
  EXPECT_ATTR(question, 5, 2, 28, 0x4F);
  EXPECT_TEXT(question, 6, 2, " No (All information lost) ");
  EXPECT_ATTR(question, 6, 2, 28, 0x0F);
  EXPECT_EQ(question.At(7, 29).Ch, 217);

  // The count in the first line goes up with the new name, and each name is padded to 12
  // characters.
  EXPECT_EQ(dir.Read("tarno.cue"), " 2 \r\ntarno.ctl   \r\nnotes.ctl   \r\n\x1a");
  EXPECT_EQ(console.beeps(), 0);
}

TEST_F(AddScreenTest, ALeadingBlankIsKept) {
  Listed({"tarno.ctl"});
  Run(kAdd + Text(" notes") + Keys("Enter") + kReturn + kSaveChanges, AddScreen);
  // Names are shown flush right in 12 columns, so the leading blank looks like padding here. The
  // name in memory and the file show that it was kept.
  EXPECT_TEXT(waits[8], 6, 30, "(B) -        notes");
  EXPECT_EQ(app.ControlFiles.Name(2), " notes      ");
  EXPECT_EQ(dir.Read("tarno.cue"), " 2 \r\ntarno.ctl   \r\n notes      \r\n\x1a");
}

TEST_F(AddScreenTest, TheRegistryFilesBlankNamesAndDirectoriesAddNothing) {
  // The two registry files are refused in any mix of case and with blanks around them, and so are
  // blank names and the two directory names.
  for (const std::string typed :
       {"tarno.cue", "TARNO.CUE", "TaRnO.cUe", " tarno.cue", "  Tarno.CUE ", "node.cue", "NODE.CUE",
        " Node.Cue", "  nOdE.cUe  ", "", "   ", ".", "..", "  .. "}) {
    // Sets the list anew for each name, so that one wrongly accepted does not spoil the cases
    // after it.
    Listed({"tarno.ctl"});
    waits.clear();
    // No change, so Return goes straight back without the question.
    Run(kAdd + Text(typed) + Keys("Enter") + kReturn, AddScreen);
    EXPECT_EQ(app.ControlFiles.Count, 1) << '"' << typed << '"';
    EXPECT_EQ(dir.Read("tarno.cue"), before);
  }
  EXPECT_EQ(console.beeps(), 0);
}

TEST_F(AddScreenTest, EscAddsNothingEveryOtherExitKeyAddsLikeEnter) {
  Listed({"tarno.ctl"});
  // No answer for the question is queued: if Esc had added the name, leaving would ask and find no
  // key.
  Run(kAdd + Text("x") + Keys("Esc") + kReturn, AddScreen);
  EXPECT_EQ(app.ControlFiles.Count, 1);
  for (const char* exitKey :
       {"Enter", "CtrlEnter", "Tab", "ShiftTab", "Up", "Down", "PgUp", "PgDn"}) {
    // The round before has saved a second name, so the list goes back to one.
    Listed({"tarno.ctl"});
    Run(kAdd + Text("x") + Keys(exitKey) + kReturn + kSaveChanges, AddScreen);
    EXPECT_EQ(dir.Read("tarno.cue"), " 2 \r\ntarno.ctl   \r\nx           \r\n\x1a") << exitKey;
  }
}

// Ten is the most the list takes. Choosing the item then opens no field, so the second wait shows
// the very same screen, and the Down and Enter of kReturn still work from there.
TEST_F(AddScreenTest, TenNamesRefuseAddSilently) {
  Listed({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
  Run(kAdd + kReturn, AddScreen);
  EXPECT_TRUE(test::SameScreen(waits[1], waits[0]));
  // (A) stands on row 5, so the tenth name, (J), stands on row 14.
  EXPECT_TEXT(waits[0], 14, 30, "(J) - ");
  EXPECT_EQ(app.ControlFiles.Count, 10);
  EXPECT_EQ(console.beeps(), 0);
}

TEST_F(AddScreenTest, NoDropsTheAdditionsAndTheNextOneTakesTheOldPlace) {
  Listed({"a"});
  Run(kAdd + Text("b") + Keys("Enter") + kAdd + Text("c") + Keys("Enter") + kReturn +
          kDiscardChanges,
      AddScreen);
  EXPECT_EQ(app.ControlFiles.Count, 1);
  EXPECT_EQ(dir.Read("tarno.cue"), before);

  // The fixture goes on collecting over several runs, so without this waits[1] would still be a
  // screen of the first run.
  waits.clear();
  Run(kAdd + Text("d") + Keys("Enter") + kReturn + kSaveChanges, AddScreen);
  // Both dropped names have given up their places: the next one is (B) again and not (D).
  EXPECT_TEXT(waits[1], 6, 30, "(B) - ");
  EXPECT_EQ(dir.Read("tarno.cue"), " 2 \r\na           \r\nd           \r\n\x1a");
}

TEST_F(AddScreenTest, LeavingWithoutAChangeAsksNothing) {
  Listed({"a"});
  Run(kReturn, AddScreen);
  // With the question there would be a third wait, and no key to answer it.
  EXPECT_EQ(waits.size(), 2u);  // the menu's Down and Enter
  EXPECT_EQ(dir.Read("tarno.cue"), before);
}

}  // namespace
}  // namespace lumeck::registry_screens

/*
 * Drives the node address setup with scripted keys and checks the screens it waits on and the
 * bytes it leaves in node.cue. The address is held in memory as net/node, blank-filled to at least
 * eleven characters; the setup splits it into two fields, lets either be typed over and joins them
 * again on Save. Run carries the keys through to the save, while RunUntilWaiting stops on a
 * waiting screen, read through screen() or waits. SeenNodeAddress records what was last read from
 * node.cue, so a test that saves over an existing file loads it first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/main_menu.h"
#include "registry/node_address.h"
#include "registry/registry_fixture.h"
#include "screens/registry/registry_screens.h"
#include "support/menus.h"

namespace lumeck::registry_screens {

using namespace registry;  // NOLINT: the data these screens show
namespace {

using test::Keys;
using test::Text;

class NodeAddressSetupTest : public test::RegistryTest {
 protected:
  // Runs the setup on the address and returns what it saved to node.cue.
  std::string SetupSaves(const std::string& address, const test::KeySeq& keys) {
    // These bytes differ from what the cases expect, so a setup that returned without saving would
    // show up as "old".
    dir.Write("node.cue", "old\r\n\x1a");
    // Only the record of what was seen is wanted; the returned address is dropped because the next
    // line sets the one under test. Without this load the save would meet a file the run has not
    // read.
    LoadNodeAddress(&app.SeenNodeAddress);  // as start-up reads it
    app.NodeAddress = address;
    Run(keys, NodeAddressSetup);
    return dir.Read("node.cue");
  }
};

// Counts on the bar standing on Net: one Down reaches Node, the second reaches Save. It works
// straight after a field is typed because the menu then starts on Net again.
const test::KeySeq kSave = Keys("Down Down Enter");

TEST_F(NodeAddressSetupTest, FirstRunAsksUntilBothHalvesAreSaved) {
  std::vector<std::string> nodeCueAtWait;
  // Keeps node.cue as it stood at each wait, since the file read after the run would show only the
  // final save. The handler fills waits itself because the checks below index it.
  console.OnWait = [&](const tui::Screen& s) {
    waits.push_back(s);
    nodeCueAtWait.push_back(dir.Read("node.cue"));
  };
  RunUntilWaiting(kSave +                                            // refused: both blank
                      Keys("Enter") + Text("123") + Keys("Enter") +  // net
                      kSave +                                        // refused: node blank
                      Keys("Down Enter") + Text("45") + Keys("Enter") + kSave,
                  app::StartUp);

  // The setup is shown at once, over the files the first run created.
  EXPECT_EQ(nodeCueAtWait.front(), std::string(11, ' ') + "\r\n\x1a");
  // waits[0] comes before any key, so waits[n] is the screen after n keys. The first kSave ends at
  // 3; Enter, the three digits and Enter end at 3 + 1 + 3 + 1 = 8; the second refused save ends at
  // 11.
  const tui::Screen& first = waits.front();
  EXPECT_TEXT(first, 2, 7, " Setup ");
  EXPECT_TEXT(first, 5, 2, " Net   ");
  EXPECT_ATTR(first, 5, 2, 8, 0x4F);
  EXPECT_TEXT(first, 6, 2, " Node  ");
  EXPECT_TEXT(first, 7, 2, " Save  ");
  EXPECT_TEXT(first, 5, 12, "     ");
  EXPECT_TEXT(first, 6, 12, "     ");
  EXPECT_EQ(first.At(4, 10).Ch, 218);
  EXPECT_EQ(first.At(8, 18).Ch, 217);

  // Save with both halves blank shows the same screen again.
  EXPECT_TRUE(test::SameScreen(waits[3], first));
  // Read after the whole run, so it covers both refused saves: a refusal is silent and shows only
  // in the unchanged screen.
  EXPECT_EQ(console.beeps(), 0);
  // After the net is typed it stands right-justified; Save is still refused.
  const tui::Screen& afterNet = waits[3 + 1 + 3 + 1];
  EXPECT_TEXT(afterNet, 5, 12, "  123");
  EXPECT_TEXT(afterNet, 6, 12, "     ");
  EXPECT_TRUE(test::SameScreen(waits[3 + 1 + 3 + 1 + 3], afterNet));

  // Then the main menu, over both files.
  EXPECT_TEXT(screen(), 2, 32, app::kTitle);
  EXPECT_EQ(dir.Read("tarno.cue"), " 1 \r\ntarno.ctl\r\n\x1a");
  EXPECT_EQ(dir.Read("node.cue"), "123/45     \r\n\x1a");
  EXPECT_EQ(app.NodeAddress, "123/45     ");
  EXPECT_EQ(app.ControlFiles.Count, 1);
  // In memory the name is filled to twelve characters, while the file created by the first run
  // holds it without the trailing blanks.
  EXPECT_EQ(app.ControlFiles.Name(1), "tarno.ctl   ");
  EXPECT_EQ(dir.Listing(), "node.cue\ntarno.cue\n");
}

// The address is split at the slash, each half is stripped of its outer blanks and then set
// right-justified in five columns: "  12 " becomes "   12". Without a slash the whole text is the
// node and the net stays blank.
TEST_F(NodeAddressSetupTest, ShowsTheHalvesOfTheCurrentAddress) {
  struct Case {
    const char* address;
    const char* net;
    const char* node;
  } cases[] = {
      {"123/45     ", "  123", "   45"},
      {"  12 /45   ", "   12", "   45"},
      {"45         ", "     ", "   45"},
  };
  for (const auto& c : cases) {
    app.NodeAddress = c.address;
    waits.clear();
    RunUntilWaiting({}, NodeAddressSetup);
    EXPECT_TEXT(screen(), 5, 12, c.net) << c.address;
    EXPECT_TEXT(screen(), 6, 12, c.node) << c.address;
  }
}

// An opened field starts empty, so typing 56 over net 12 gives 56, not 1256. Outer blanks are
// dropped and inner ones kept. In the case with four ending keys the address goes 12/34, 1/34,
// 1/2, 3/2, 3/4, each key closing the field with its text kept.
TEST_F(NodeAddressSetupTest, SavesWhatWasTyped) {
  struct Case {
    const char* name;
    std::string address;
    test::KeySeq keys;
    // The whole file: the address filled to eleven characters, then the line end and the closing
    // \x1a.
    std::string saved;
  } cases[] = {
      {"net and node", std::string(11, ' '),
       Keys("Enter") + Text("123") + Keys("Enter Down Enter") + Text("45") + Keys("Enter") + kSave,
       "123/45     \r\n\x1a"},
      {"unchanged address", "12/34      ", kSave, "12/34      \r\n\x1a"},
      {"no slash: refused until a net is typed", "45         ",
       kSave + Keys("Enter") + Text("7") + Keys("Enter") + kSave, "7/45       \r\n\x1a"},
      {"blank between digits", "12/34      ", Keys("Enter") + Text("1 2") + Keys("Enter") + kSave,
       "1 2/34     \r\n\x1a"},
      {"leading blank typed", "12/34      ",
       Keys("Down Enter") + Text(" 9") + Keys("Enter") + kSave, "12/9       \r\n\x1a"},
      {"space bar chooses Net", "12/34      ", Keys("Space") + Text("8") + Keys("Enter") + kSave,
       "8/34       \r\n\x1a"},
      {"Esc keeps the field open with what was typed", "12/34      ",
       Keys("Enter") + Text("56") + Keys("Esc Enter") + kSave, "56/34      \r\n\x1a"},
      {"a blank field stays open", "12/34      ",
       Keys("Enter Enter Tab") + Text("6") + Keys("PgDn") + kSave, "6/34       \r\n\x1a"},
      {"Tab, Up, PgUp, ShiftTab end the field", "12/34      ",
       Keys("Enter") + Text("1") + Keys("Tab Down Enter") + Text("2") + Keys("Up Enter") +
           Text("3") + Keys("PgUp Down Enter") + Text("4") + Keys("ShiftTab") + kSave,
       "3/4        \r\n\x1a"},
      {"Esc, Left and Right do not leave the menu", "12/34      ", Keys("Esc Left Right") + kSave,
       "12/34      \r\n\x1a"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SetupSaves(c.address, c.keys), c.saved);
  }
}

// Stops before any save, so this is the typed text as the redrawn menu shows it: the inner blank
// of "1 2" stays and two blanks go in front to fill the five columns.
TEST_F(NodeAddressSetupTest, TypedHalfShowsRightJustifiedAfterTheRedraw) {
  app.NodeAddress = "12/34      ";
  RunUntilWaiting(Keys("Enter") + Text("1 2") + Keys("Enter"), NodeAddressSetup);
  EXPECT_TEXT(screen(), 5, 12, "  1 2");
  EXPECT_TEXT(screen(), 6, 12, "   34");
  EXPECT_ATTR(screen(), 5, 12, 16, 0x0F);
}

// A half longer than five can only come from a hand-edited file; it is never cut on the way back.
TEST_F(NodeAddressSetupTest, ALongHalfFromTheFileIsWrittenBackWhole) {
  // Fourteen characters, more than the usual eleven, so a fixed-width copy anywhere between load
  // and save would lose digits.
  dir.Write("node.cue", "123456/1234567\r\n\x1a");
  app.NodeAddress = LoadNodeAddress(&app.SeenNodeAddress);
  Run(kSave, NodeAddressSetup);
  EXPECT_EQ(dir.Read("node.cue"), "123456/1234567\r\n\x1a");
  // Typing the other half keeps it as well.
  Run(Keys("Enter") + Text("7") + Keys("Enter") + kSave, NodeAddressSetup);
  // "7/1234567" is nine characters, so two blanks fill it to eleven again.
  EXPECT_EQ(dir.Read("node.cue"), "7/1234567  \r\n\x1a");
}

// Once the field is open over a long half, nothing of it shows beside the field.
TEST_F(NodeAddressSetupTest, NothingOfALongHalfShowsBesideItsOpenField) {
  app.NodeAddress = "1/1        ";
  RunUntilWaiting(Keys("Down Enter"), NodeAddressSetup);
  const tui::Screen shortHalf = screen();
  app.NodeAddress = "1/123456789";
  RunUntilWaiting(Keys("Down Enter"), NodeAddressSetup);
  // Counted from the end: the last wait follows the Enter that opened the field, and the one
  // before it follows Down, with the field still closed.
  EXPECT_TEXT(waits[waits.size() - 2], 6, 12, "123456789") << "shown whole before";
  // The field covers columns 12 to 16, while "123456789" reached column 20. Comparing from column
  // 17 on with the one-digit case catches a leftover "6789".
  EXPECT_TRUE(test::SameCells(screen(), shortHalf, 6, 17, 80));
}

TEST_F(NodeAddressSetupTest, MainMenuOpensItOnTheAddressInMemoryThenReadsBothFilesAgain) {
  dir.Write("tarno.cue", " 1 \r\ntarno.ctl\r\n\x1a");
  dir.Write("node.cue", "1/1\r\n\x1a");
  app.ControlFiles = LoadControlFileList(&app.SeenControlFileList);
  LoadNodeAddress(&app.SeenNodeAddress);
  // Differs from the 1/1 on disk, so the setup's fields tell which of the two it was opened on.
  app.NodeAddress = "99/98      ";  // as editing a control file leaves it
  std::optional<tui::Screen> setupShown;
  console.OnWait = [&](const tui::Screen& s) {
    waits.push_back(s);
    // Later waits show the setup too; the test on setupShown keeps the first one and changes the
    // list on disk just once.
    if (!setupShown && test::Shows(s, " Setup ")) {
      setupShown = s;
      dir.Write("tarno.cue", " 2 \r\na\r\nb\r\n\x1a");
    }
  };
  RunUntilWaiting(test::ChooseMainItem("Edit node number") + kSave, app::MainMenuLoop);
  // Has to stop the test here, because the next line dereferences the optional.
  ASSERT_TRUE(setupShown);
  const tui::Screen& setup = *setupShown;
  EXPECT_TEXT(setup, 2, 7, " Setup ");
  EXPECT_TEXT(setup, 5, 12, "   99");
  EXPECT_TEXT(setup, 6, 12, "   98");
  EXPECT_EQ(dir.Read("node.cue"), "99/98      \r\n\x1a");
  EXPECT_EQ(app.NodeAddress, "99/98      ");
  // The list held one name before the setup opened, so two can only come from reading tarno.cue
  // again afterwards.
  EXPECT_EQ(app.ControlFiles.Count, 2);
  EXPECT_TEXT(screen(), 2, 32, app::kTitle);
}

}  // namespace
}  // namespace lumeck::registry_screens

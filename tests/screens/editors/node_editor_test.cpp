/*
 * Drives the node address dialog with scripted keys and checks what it paints and what it stores.
 * A test fills kit::App, queues keys on a scripted console and calls NodeEditor, which either
 * returns through Done or throws tui::ScriptExhausted when it wants a key and none is left. The
 * exception stops the dialog in mid-use, so screen and app can be read as they stood at that wait.
 * An edit has to reach both app.NodeAddress and app.ControlFile.NodeLine.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "screens/editors/dialogs.h"
#include "support/keys.h"
#include "support/screen_asserts.h"
#include "text/fixed_text.h"
#include "tui/scripted_console.h"

namespace lumeck::editors {
namespace {

using test::Keys;
using test::Text;
using text::Fit;

class NodeEditorTest : public ::testing::Test {
 protected:
  // Sets both copies of the address, since an edit rewrites both: for "120/7" the address is
  // fitted to 11 characters and "NODE 120/7" to 25.
  void Start(const std::string& address) {
    app.NodeAddress = Fit(address, 11);
    app.ControlFile.NodeLine = Fit("NODE " + address, 25);
  }
  // Runs the dialog on the keys; it is left waiting once they run out.
  void RunUntilWaiting(const test::KeySeq& keys) {
    console.Push(keys);
    // The keys must not choose Done: a dialog that returns throws nothing, and this check fails.
    EXPECT_THROW(NodeEditor(app), tui::ScriptExhausted);
  }
  const tui::Screen& screen() const { return console.screen(); }

  // Must stay above app, whose initialiser uses it: members are built in the order they are
  // declared.
  tui::ScriptedConsole console;
  kit::App app{console, false};
};

TEST_F(NodeEditorTest, ShowsBothHalvesRightJustifiedBesideTheirItems) {
  Start("120/7");
  RunUntilWaiting({});
  // A half has five cells, columns 12 to 16, so "120" gets two blanks in front and "7" gets four.
  EXPECT_TEXT(screen(), 5, 12, "  120");
  EXPECT_TEXT(screen(), 6, 12, "    7");
  EXPECT_TEXT(screen(), 5, 2, " Net   ");
  EXPECT_TEXT(screen(), 6, 2, " Node  ");
  EXPECT_ATTR(screen(), 5, 12, 16, 0x0F);
}

// One edit and its outcome. address is written without padding, as the test fits it to both stored
// widths; net and node carry their leading blanks because they are compared with screen cells.
struct EditCase {
  const char* name;
  const char* start;  // address on entry
  test::KeySeq keys;  // from the menu, through the field, back to the menu
  const char* address;
  const char* net;   // shown at row 5, columns 12 to 16
  const char* node;  // shown at row 6
  int beeps = 0;
};

// GoogleTest calls this to print the case's name in a failure message in place of the struct's raw
// bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class NodeEditCases : public NodeEditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(NodeEditCases, StoresTheJoinedAddressAndShowsItAgain) {
  const EditCase& c = GetParam();
  Start(c.start);
  RunUntilWaiting(c.keys);
  EXPECT_EQ(app.NodeAddress, Fit(c.address, 11));
  EXPECT_EQ(app.ControlFile.NodeLine, Fit(std::string("NODE ") + c.address, 25));
  EXPECT_TEXT(screen(), 5, 12, c.net);
  EXPECT_TEXT(screen(), 6, 12, c.node);
  EXPECT_EQ(console.beeps(), c.beeps);
  // Item 1 is expected after a Node edit too, so the menu starts again at Net when a field closes.
  EXPECT_TEXT(screen(), 5, 2, " Net   ") << "back in the menu, item 1 highlighted";
  EXPECT_ATTR(screen(), 5, 2, 8, 0x4F);
}

// Enter, Tab, PgDn, Up and Down all close a field that holds something; Esc does not. The address
// is split at the slash and joined with it again: "45" has none, so its Net is empty and typing 6
// into Node gives "/6". A field takes five characters, so the sixth of "123456" beeps and is
// dropped, leaving "1/12345".
INSTANTIATE_TEST_SUITE_P(
    Edits, NodeEditCases,
    ::testing::Values(
        EditCase{"Net2", "120/7", Keys("Enter 2 Enter"), "2/7", "    2", "    7"},
        EditCase{"TrailingBlanksDropped", "120/7", Keys("Enter") + Text("120  ") + Keys("Enter"),
                 "120/7", "  120", "    7"},
        EditCase{"InnerBlankKept", "120/7", Keys("Enter") + Text("3 4") + Keys("Enter"), "3 4/7",
                 "  3 4", "    7"},
        EditCase{"PointNumberInNode", "120/7", Keys("Down Enter") + Text("7.1") + Keys("Enter"),
                 "120/7.1", "  120", "  7.1"},
        EditCase{"SpaceChoosesNet", "120/7", Keys("Space 9 Tab"), "9/7", "    9", "    7"},
        EditCase{"EscInEmptyFieldKeepsWaiting", "120/7", Keys("Enter Esc Esc 5 PgDn"), "5/7",
                 "    5", "    7"},
        EditCase{"EscKeepsWhatWasTyped", "120/7", Keys("Down Enter 8 Esc Enter"), "120/8", "  120",
                 "    8"},
        EditCase{"BlanksAloneAreNotAccepted", "120/7", Keys("Enter Space Space Enter 6 Up"), "6/7",
                 "    6", "    7"},
        EditCase{"LettersBeep", "120/7", Keys("Enter a 4 Down"), "4/7", "    4", "    7", 1},
        EditCase{"SixthCharacterBeeps", "1/2", Keys("Down Enter") + Text("123456") + Keys("Enter"),
                 "1/12345", "    1", "12345", 1},
        EditCase{"NoAddressThenNetOnly", "", Keys("Enter 2 Enter"), "2/", "    2", "     "},
        EditCase{"NoSlashGivesEmptyNet", "45", Keys("Down Enter 6 Enter"), "/6", "     ", "    6"},
        // A half too long for its field is kept whole when the other one is edited.
        EditCase{"LongNetKept", "123456/7", Keys("Down Enter 8 Enter"), "123456/8", "123456",
                 "    8"},
        EditCase{"LongNodeKept", "1/1234567", Keys("Enter 2 Enter"), "2/1234567", "    2",
                 "1234567"}),
    [](const auto& info) { return std::string(info.param.name); });

// "12345/123456" has 12 characters, one more than Start fits an address to, so it is assigned
// directly. The six-digit half that isn't edited must come back whole.
TEST_F(NodeEditorTest, JoinedAddressLongerThanElevenIsNotCut) {
  app.NodeAddress = "12345/123456";
  app.ControlFile.NodeLine = Fit("NODE 12345/123456", 25);
  RunUntilWaiting(Keys("Enter") + Text("54321") + Keys("Enter"));
  EXPECT_EQ(app.NodeAddress, "54321/123456");
  EXPECT_EQ(app.ControlFile.NodeLine, Fit("NODE 54321/123456", 25));
}

TEST_F(NodeEditorTest, NoAddressShowsBlankHalves) {
  app.NodeAddress = std::string(11, ' ');
  app.ControlFile.NodeLine = Fit("NODE", 25);
  RunUntilWaiting({});
  EXPECT_TEXT(screen(), 5, 12, "     ");
  EXPECT_TEXT(screen(), 6, 12, "     ");
}

TEST_F(NodeEditorTest, FieldCoversTheValueItEdits) {
  Start("120/7");
  // No key follows the Enter that opens the field, so the old 7 is already gone from view but
  // still stored.
  RunUntilWaiting(Keys("Down Enter"));
  EXPECT_ATTR(screen(), 6, 12, 16, 0x4F);
  EXPECT_TEXT(screen(), 6, 12, "     ") << "the field starts empty";
  EXPECT_EQ(screen().CursorRow(), 6);
  EXPECT_EQ(screen().CursorColumn(), 12);
  EXPECT_EQ(app.NodeAddress, Fit("120/7", 11)) << "nothing stored before the field is left";
}

// A half too long for its field shows whole in the value box; once the field is open over it,
// the cells beside the field are those beside a short half: nothing of the old value shows.
TEST_F(NodeEditorTest, NothingOfALongHalfShowsBesideItsOpenField) {
  struct Case {
    const char* address;
    test::KeySeq open;
    int row;
    const char* shown;
  } cases[] = {
      {"2:5020/1234", Keys("Enter"), 5, "2:5020"},
      {"2:5020/1234", Keys("Down Enter"), 6, " 1234"},
      {"1/1234567", Keys("Down Enter"), 6, "1234567"},             // over the box's side line
      {"123456789012345/1", Keys("Enter"), 5, "123456789012345"},  // over the shadow and beyond
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    tui::ScriptedConsole shortConsole;
    kit::App shortApp{shortConsole, false};
    // The reference run: one-digit halves stay inside columns 12 to 16, so the cells to the right
    // of its field show what belongs there.
    shortApp.NodeAddress = Fit("1/1", 11);
    shortConsole.Push(c.open);
    EXPECT_THROW(NodeEditor(shortApp), tui::ScriptExhausted);

    tui::ScriptedConsole longConsole;
    kit::App longApp{longConsole, false};
    longApp.NodeAddress = c.address;
    std::vector<tui::Screen> waits;
    // Keeps a copy of the screen at each wait, because the first one, with the value box still
    // uncovered, is painted over before the run ends.
    longConsole.OnWait = [&](const tui::Screen& s) { waits.push_back(s); };
    longConsole.Push(c.open);
    EXPECT_THROW(NodeEditor(longApp), tui::ScriptExhausted);
    ASSERT_FALSE(waits.empty());
    EXPECT_TEXT(waits.front(), c.row, 12, c.shown) << "the value box shows the whole half";
    // Column 17 is the first one beyond the five-cell field; from there to column 80 the row must
    // match the reference.
    EXPECT_TRUE(test::SameCells(longConsole.screen(), shortConsole.screen(), c.row, 17, 80));
  }
}

TEST_F(NodeEditorTest, EscDoesNotLeaveTheField) {
  Start("120/7");
  RunUntilWaiting(Keys("Down Enter 8 Esc"));
  EXPECT_EQ(app.NodeAddress, Fit("120/7", 11)) << "nothing stored yet";
  EXPECT_TEXT(screen(), 6, 12, "8    ") << "the field runs again with the 8 in it";
  EXPECT_ATTR(screen(), 6, 12, 16, 0x4F);
  // Typing the 8 had moved the cursor on; finding it in the first cell again shows that the field
  // was restarted with its text kept.
  EXPECT_EQ(screen().CursorColumn(), 12);
}

TEST_F(NodeEditorTest, DoneWithoutEditChangesNothing) {
  Start("120/7");
  const ctlfile::ControlFile before = app.ControlFile;
  // Esc does not leave the menu, Left and Right together leave the bar where it was, and three
  // Downs take it from Net to Done. Nothing left in Pending() proves that no earlier key ended the
  // dialog.
  console.Push(Keys("Esc Left Right Down Down Down Enter"));
  NodeEditor(app);
  EXPECT_EQ(console.Pending(), 0u);
  EXPECT_EQ(app.ControlFile, before);
  EXPECT_EQ(app.NodeAddress, Fit("120/7", 11));
}

TEST_F(NodeEditorTest, EditThenDoneReturnsWithTheNewLine) {
  Start("120/7");
  console.Push(Keys("Enter 3 Enter End Enter"));
  NodeEditor(app);
  EXPECT_EQ(app.ControlFile.NodeLine, Fit("NODE 3/7", 25));
}

TEST_F(NodeEditorTest, HelpShowsTopicOneThenTheSameValues) {
  Start("120/7");
  std::vector<std::string> helpRows;
  console.OnWait = [&](const tui::Screen& s) { helpRows.push_back(s.Text(5, 3, 17)); };
  RunUntilWaiting(Keys("Down Down Enter F1"));
  // Four keys give five waits: one before each key and a last one that finds none. Index 3 is the
  // wait before F1, when Enter has opened the help.
  ASSERT_EQ(helpRows.size(), 5u);
  EXPECT_EQ(helpRows[3], "NODE [Net]/[Node]");
  EXPECT_TEXT(screen(), 2, 38, "Node");
  EXPECT_TEXT(screen(), 5, 12, "  120");
  EXPECT_TEXT(screen(), 6, 12, "    7");
  EXPECT_EQ(app.ControlFile.NodeLine, Fit("NODE 120/7", 25));
}

struct LayoutCase {
  bool monochrome;
  int highlight;
};

// Does not build on NodeEditorTest, because the console's display type and the app's monochrome
// flag both come from the parameter here.
class NodeEditorLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(NodeEditorLayout, BoxesMenuAndValues) {
  tui::ScriptedConsole console(GetParam().monochrome ? tui::DisplayType::kFewColours
                                                     : tui::DisplayType::kColour);
  kit::App app(console, GetParam().monochrome);
  app.NodeAddress = Fit("120/7", 11);
  // Opening the Net field puts both highlights on screen at once, the menu item's and the field's,
  // and leaves row 6 as an ordinary value.
  console.Push(Keys("Enter"));
  EXPECT_THROW(NodeEditor(app), tui::ScriptExhausted);
  const tui::Screen& s = console.screen();
  // Menu frame rows 4 to 9, columns 1 to 9; value box beside it, columns 10 to 18.
  test::ExpectBox(s, 4, 1, 9, 9);
  test::ExpectBox(s, 4, 10, 9, 18);
  EXPECT_TEXT(s, 5, 2, " Net   ");
  EXPECT_TEXT(s, 6, 2, " Node  ");
  EXPECT_TEXT(s, 7, 2, " Help  ");
  EXPECT_TEXT(s, 8, 2, " Done  ");
  EXPECT_ATTR(s, 5, 2, 8, GetParam().highlight) << "the chosen item stays highlighted";
  EXPECT_ATTR(s, 6, 2, 8, 0x0F);
  EXPECT_ATTR(s, 5, 12, 16, GetParam().highlight) << "the field";
  EXPECT_TEXT(s, 6, 12, "    7");
  // Row 10 is just below the frame, and the shadow sits two columns to the right: 12 to 20 against
  // the box's 10 to 18.
  EXPECT_ATTR(s, 10, 12, 20, 0x70) << "shadow of the value box";
}

INSTANTIATE_TEST_SUITE_P(Schemes, NodeEditorLayout,
                         ::testing::Values(LayoutCase{false, 0x4F}, LayoutCase{true, 0x70}));

}  // namespace
}  // namespace lumeck::editors

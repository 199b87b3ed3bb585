// --print against the file that opening the same file and saving it at once really writes.
#include "app/print_mode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/main_menu.h"
#include "kit/save_boxes.h"
#include "screens/editors/keyword_menu.h"
#include "support/keys.h"
#include "support/menus.h"
#include "support/temp_dir.h"
#include "tui/scripted_console.h"

namespace lumeck::app {
namespace {

using test::Keys;

// The address is padded with blanks to 11 characters, then come the line end and the DOS
// end-of-file byte 0x1A.
const char* const kNode = "123/45     \r\n\x1a";

// Starts the program in the current directory, opens the listed file at `position` (from 1),
// saves it at once (through the loss box with " Save all the same " for a `lossy` file) and
// quits.
void OpenAndSave(int position, bool lossy = false) {
  // The whole session is queued before StartUp runs, because StartUp returns only once the program
  // quits. The order of the pushes must therefore match the order in which the screens appear.
  tui::ScriptedConsole console;
  kit::App app(console, false);
  console.Push(test::ChooseMainItem("Edit an existing"));
  // The pick list opens on its first name, so position 2 needs one Down and position 1 none.
  for (int i = 1; i < position; ++i) console.Push(Keys("Down"));
  console.Push(Keys("Enter"));  // the pick list
  console.Push(test::SaveItem());
  if (lossy)
    console.Push(test::ChooseItem({editors::kBackItem, kit::kSaveAllItem, kit::kLeaveItem},
                                  kit::kSaveAllItem));
  console.Push(test::ChooseMainItem("Quit"));
  StartUp(app);
  // A leftover key would mean that the session ended before the script did, so the file on disk
  // might not come from the intended save.
  EXPECT_EQ(console.Pending(), 0u);
}

TEST(PrintControlFile, TheBytesARealSaveWrites) {
  struct Case {
    const char* name;
    std::string list;
    // This name and position must point to the same entry of list, or the test would compare two
    // different files.
    std::string print;   // the name given to --print
    std::string onDisk;  // the control file's name on disk
    std::string bytes;   // its bytes; the file is not on disk when empty
    int position;
    // Must be true exactly when saving brings up the loss box, since the extra keys are queued
    // only then.
    bool lossy = false;
  } cases[] = {
      {"a file with a loss of every kind", " 1 \r\ntarno.ctl\r\n", "tarno.ctl", "tarno.ctl",
       "; hub notes\r\n  node 2:280/17  \r\nAKA 1:1/1\r\nMAILPATH c:\\mail\r\nPACKERS all\r\n"
       "1/2 pkzip -ex -a -whatever -more\r\nENDPACKERS\r\nmailpath d:\\mail\r\nPOINTNET "
       "123456789\r\n\x1a trailing notes",
       1, true},
      {"a blank first packer line", " 1 \r\ntarno.ctl\r\n", "tarno.ctl", "tarno.ctl",
       "PACKERS\r\n\r\n1/2 ARC A\r\nENDPACKERS\r\n", 1},
      {"CR CR LF line ends", " 1 \r\ntarno.ctl\r\n", "tarno.ctl", "tarno.ctl",
       "NODE 1/1\r\r\nPACKERS\r\r\n1/2 ARC A\r\r\n3/4 ARC A\r\r\nENDPACKERS\r\r\n", 1},
      {"no NODE line: node.cue's address", " 2 \r\ntarno.ctl\r\nhubs.ctl\r\n", "HUBS.CTL",
       "Hubs.Ctl", "DUPPATH c:\\dup\r\n", 2},
      {"a listed file not on disk yet", " 2 \r\ntarno.ctl\r\nnew.ctl\r\n", "new.ctl", "new.ctl", "",
       2},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.Write("tarno.cue", c.list);
    dir.Write("node.cue", kNode);
    // With empty bytes the file is left out, which covers a name that is listed but not yet
    // created; printing must still succeed, and the save then creates it.
    if (!c.bytes.empty()) dir.Write(c.onDisk, c.bytes);
    const std::string listing = dir.Listing();
    // Printing has to come before the save: the save rewrites the control file, and printing
    // afterwards would start from the rewritten bytes instead of the original ones.
    const Outcome printed = PrintControlFile(c.print);
    EXPECT_EQ(printed.Status, 0) << c.name;
    EXPECT_EQ(printed.Err, "") << c.name;
    EXPECT_EQ(dir.Listing(), listing) << c.name << ": --print wrote a file";
    OpenAndSave(c.position, c.lossy);
    // Reading under the on-disk name also checks that the save went into the existing file: the
    // list says hubs.ctl, the argument HUBS.CTL and the disk Hubs.Ctl.
    EXPECT_EQ(printed.Out, dir.Read(c.onDisk)) << c.name;
  }
}

TEST(PrintControlFile, ABlankFirstPackerLineSurvivesASave) {
  test::TempDir dir;
  dir.Write("tarno.cue", " 1 \r\ntarno.ctl\r\n");
  dir.Write("node.cue", kNode);
  // The table above compares printing with saving, so a change to both would pass there; here the
  // saved bytes themselves are fixed.
  dir.Write("tarno.ctl", "PACKERS\r\n\r\n1/2 ARC A\r\nENDPACKERS\r\n");
  OpenAndSave(1);
  const std::string blank50(50, ' ');
  // The input has no NODE line, so the address comes from node.cue. The empty packer line is kept
  // as 28 blanks, the same width as the next one: 9 characters of "1/2 ARC A" plus 19 blanks. Five
  // lines of 50 blanks and the 0x1A byte close the file.
  EXPECT_EQ(dir.Read("tarno.ctl"),
            "NODE 123/45              \r\nPACKERS\r\n" + std::string(28, ' ') + "\r\n1/2 ARC A" +
                std::string(19, ' ') + "\r\nENDPACKERS\r\n" + blank50 + "\r\n" + blank50 + "\r\n" +
                blank50 + "\r\n" + blank50 + "\r\n" + blank50 + "\r\n\x1a");
}

TEST(PrintControlFile, ANodeCueWithoutAnAddressIsNotedBesideTheBytes) {
  test::TempDir dir;
  dir.Write("tarno.cue", " 1 \r\ntarno.ctl\r\n");
  dir.Write("node.cue", "           \r\n\x1a");
  const Outcome outcome = PrintControlFile("tarno.ctl");
  EXPECT_EQ(outcome.Status, 0);
  // A blank address is not a failure: the NODE line is printed with blanks in its place and the
  // status stays 0. The remark goes to the error text, so the output holds nothing but the file's
  // bytes.
  EXPECT_TRUE(outcome.Out.starts_with("NODE                     \r\n")) << outcome.Out;
  EXPECT_EQ(outcome.Err, "lumeck: node.cue: holds no address; the next start asks for one\n");
}

TEST(PrintControlFile, FailuresWriteNothingToStandardOutput) {
  struct Case {
    const char* name;
    // Maps file names to contents. No case creates the control file itself, but that is not the
    // error expected, since a listed file may be absent; each message names the list or node.cue,
    // or the unlisted name.
    std::map<std::string, std::string> files;
    std::string print;
    std::string err;
  } cases[] = {
      {"an unlisted name",
       {{"tarno.cue", " 1 \r\ntarno.ctl\r\n"}, {"node.cue", kNode}},
       "other.ctl",
       "lumeck: other.ctl: not in TARNO.CUE\n"},
      {"no TARNO.CUE", {}, "tarno.ctl", "lumeck: no TARNO.CUE here: a first run creates it\n"},
      {"a malformed TARNO.CUE",
       {{"tarno.cue", "x\r\n"}, {"node.cue", kNode}},
       "tarno.ctl",
       "lumeck: tarno.cue: Count of names is not a number\n"},
      {"no node.cue",
       {{"tarno.cue", " 1 \r\ntarno.ctl\r\n"}},
       "tarno.ctl",
       "lumeck: node.cue: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    for (const auto& [name, bytes] : c.files) dir.Write(name, bytes);
    const Outcome outcome = PrintControlFile(c.print);
    // Status 2 goes with an empty output, so a caller that redirects the output gets no partial
    // control file, and the reason is a single line in the error text.
    EXPECT_EQ(outcome.Status, 2) << c.name;
    EXPECT_EQ(outcome.Out, "") << c.name;
    EXPECT_EQ(outcome.Err, c.err) << c.name;
  }
}

}  // namespace
}  // namespace lumeck::app

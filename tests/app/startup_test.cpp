// Start-up over the registry files: the first run, files from DOS, and files it cannot take.
#include <gtest/gtest.h>

#include <map>

#include "app/main_menu.h"
#include "files/file_error.h"
#include "registry/registry_fixture.h"

namespace lumeck::registry_screens {

using namespace registry;  // NOLINT: the data these screens show
namespace {

using test::Keys;
using test::Text;

using StartUpTest = test::RegistryTest;

const char* const kList = " 1 \r\ntarno.ctl\r\n\x1a";
const char* const kNode = "12/34      \r\n\x1a";

TEST_F(StartUpTest, FilesItCannotTakeEndTheRunNamingTheFileAndChangeNothing) {
  using Files = std::map<std::string, std::string>;
  struct Case {
    Files files;
    const char* file;
    const char* reason;
  } cases[] = {
      {{{"tarno.cue", kList}}, "node.cue", "No such file or directory"},
      {{{"tarno.cue", kList}, {"node.cue", ""}}, "node.cue", "Input past end of file"},
      {{{"TARNO.CUE", kList}, {"NODE.CUE", "\x1a"}}, "NODE.CUE", "Input past end of file"},
      {{{"tarno.cue", ""}, {"node.cue", kNode}}, "tarno.cue", "Input past end of file"},
      {{{"tarno.cue", "two\r\na\r\nb\r\n"}, {"node.cue", kNode}},
       "tarno.cue",
       "Count of names is not a number"},
      {{{"TARNO.CUE", " 0 \r\n"}, {"node.cue", kNode}}, "TARNO.CUE", "Count of names is below 1"},
      {{{"Tarno.cue", " 11 \r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk\r\n"},
        {"node.cue", kNode}},
       "Tarno.cue",
       "Count of names is above 10"},
      {{{"tarno.cue", " 3 \r\na\r\nb\r\n\x1a"}, {"node.cue", kNode}},
       "tarno.cue",
       "Count of names is 3 but the file holds 2"},
      {{{"tarno.cue", " 2 \r\na\r\n../secret\r\n"}, {"node.cue", kNode}},
       "tarno.cue",
       "Name 2 is not a plain file name"},
      {{{"tarno.cue", " 1 \r\n..\r\n"}, {"node.cue", kNode}},
       "tarno.cue",
       "Name 1 is not a plain file name"},
      // Saving such a "control file" would write control-file lines over the registry.
      {{{"tarno.cue", " 2 \r\ntarno.ctl\r\ntarno.cue\r\n"}, {"node.cue", kNode}},
       "tarno.cue",
       "Name 2 is a registry file, not a control file"},
      {{{"TARNO.CUE", " 2 \r\n Tarno.Cue  \r\na\r\n"}, {"node.cue", kNode}},
       "TARNO.CUE",
       "Name 1 is a registry file, not a control file"},
      {{{"tarno.cue", " 1 \r\nNODE.CUE\r\n"}, {"node.cue", kNode}},
       "tarno.cue",
       "Name 1 is a registry file, not a control file"},
      {{{"tarno.cue", " 3 \r\na\r\nb\r\n  node.cue   \r\n"}, {"node.cue", kNode}},
       "tarno.cue",
       "Name 3 is a registry file, not a control file"},
  };
  for (const auto& c : cases) {
    test::TempDir fresh;
    for (const auto& [name, bytes] : c.files) fresh.Write(name, bytes);
    const std::string listing = fresh.Listing();
    tui::ScriptedConsole runConsole;
    kit::App runApp(runConsole, false);
    try {
      app::StartUp(runApp);
      ADD_FAILURE() << "started: " << c.reason;
    } catch (const files::FileError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_EQ(e.reason(), c.reason);
    }
    EXPECT_EQ(runConsole.waits(), 0) << "nothing shown before the error: " << c.reason;
    EXPECT_EQ(fresh.Listing(), listing) << c.reason;
    for (const auto& [name, bytes] : c.files) EXPECT_EQ(fresh.Read(name), bytes) << c.reason;
  }
}

TEST_F(StartUpTest, WithoutTheListItIsAFirstRunAgainAndAnUpperCaseNodeCueIsReset) {
  dir.Write("NODE.CUE", kNode);
  std::string nodeAtFirstWait;
  console.onWait = [&](const tui::Screen&) {
    if (nodeAtFirstWait.empty()) nodeAtFirstWait = dir.Read("NODE.CUE");
  };
  RunUntilWaiting({}, app::StartUp);
  EXPECT_EQ(nodeAtFirstWait, std::string(11, ' ') + "\r\n\x1a");
  EXPECT_TEXT(screen(), 2, 7, " Setup ");
  EXPECT_EQ(dir.Listing(), "NODE.CUE\ntarno.cue\n");
}

// A first run cut short before its Save leaves node.cue blank: the next start asks again.
TEST_F(StartUpTest, ABlankNodeCueLeftByAnInterruptedFirstRunAsksForTheAddressAgain) {
  dir.Write("tarno.cue", kList);
  dir.Write("node.cue", std::string(11, ' ') + "\r\n\x1a");
  RunUntilWaiting(
      Keys("Enter") + Text("7") + Keys("Enter Down Enter") + Text("8") + Keys("Enter End Enter"),
      app::StartUp);
  EXPECT_EQ(dir.Read("node.cue"), "7/8        \r\n\x1a");
  EXPECT_EQ(app.NodeAddress, "7/8        ");
  EXPECT_TEXT(screen(), 3, 3, " Edit an existing file ") << "then the main menu";
  EXPECT_EQ(dir.Read("tarno.cue"), kList);
}

TEST_F(StartUpTest, RegistryFilesFromDosAreReadAndSavedInPlace) {
  dir.Write("TARNO.CUE", kList);
  dir.Write("NODE.CUE", kNode);
  // Main menu: Add "b", save; then the main menu waits again.
  RunUntilWaiting(Keys("Down Enter Enter") + Text("b") + Keys("Enter Down Enter Enter"),
                  app::StartUp);
  EXPECT_EQ(app.NodeAddress, "12/34      ");
  EXPECT_TEXT(screen(), 2, 32, app::kTitle);
  EXPECT_EQ(dir.Listing(), "NODE.CUE\nTARNO.CUE\n");
  EXPECT_EQ(dir.Read("TARNO.CUE"), " 2 \r\ntarno.ctl   \r\nb           \r\n\x1a");
}

}  // namespace
}  // namespace lumeck::registry_screens

// Start-up over the registry files: the first run, files from DOS, and files it cannot take.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "app/main_menu.h"
#include "files/file_error.h"
#include "files/path_walk.h"
#include "registry/registry_fixture.h"
#include "support/menus.h"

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

// Without the list the start is a first run. A node.cue that holds an address (the list was
// lost) keeps it and the setup opens on it; only a missing or blank one is written blank.
TEST_F(StartUpTest, WithoutTheListItIsAFirstRunThatKeepsTheAddressOfNodeCue) {
  const std::string blank = std::string(11, ' ') + "\r\n\x1a";
  struct Case {
    const char* name;  // nullptr: no node.cue
    const char* bytes;
    std::string atSetup;  // node.cue while the setup waits
    const char* net;
    const char* node;
  } cases[] = {
      {nullptr, "", blank, "     ", "     "},
      {"node.cue", "", blank, "     ", "     "},
      {"node.cue", "           \r\n\x1a", blank, "     ", "     "},
      {"node.cue", kNode, kNode, "   12", "   34"},
      {"NODE.CUE", "999/9\n", "999/9\n", "  999", "    9"},
  };
  for (const Case& c : cases) {
    test::TempDir fresh;
    if (c.name != nullptr) fresh.Write(c.name, c.bytes);
    const std::string file = c.name != nullptr ? c.name : "node.cue";
    tui::ScriptedConsole runConsole;
    kit::App runApp(runConsole, false);
    std::string atSetup;
    runConsole.OnWait = [&](const tui::Screen&) {
      if (atSetup.empty()) atSetup = fresh.Read(file);
    };
    EXPECT_THROW(app::StartUp(runApp), tui::ScriptExhausted);
    EXPECT_EQ(atSetup, c.atSetup) << c.bytes;
    EXPECT_TEXT(runConsole.screen(), 2, 7, " Setup ") << c.bytes;
    EXPECT_TEXT(runConsole.screen(), 5, 12, c.net) << c.bytes;
    EXPECT_TEXT(runConsole.screen(), 6, 12, c.node) << c.bytes;
    EXPECT_EQ(fresh.Read("tarno.cue"), " 1 \r\ntarno.ctl\r\n\x1a") << c.bytes;
    EXPECT_EQ(fresh.Listing(), file + "\ntarno.cue\n") << c.bytes;
  }
}

TEST_F(StartUpTest, AFirstRunsSaveWritesTheKeptAddressBackEditedOrNot) {
  dir.Write("node.cue", kNode);
  RunUntilWaiting(Keys("End Enter"), app::StartUp);
  EXPECT_TRUE(test::ShowsMainMenu(screen())) << "Save at once: the main menu";
  EXPECT_EQ(dir.Read("node.cue"), kNode);
  EXPECT_EQ(app.NodeAddress, "12/34      ");

  test::TempDir again;
  again.Write("node.cue", kNode);
  tui::ScriptedConsole runConsole;
  kit::App runApp(runConsole, false);
  runConsole.Push(Keys("Down Enter") + Text("56") + Keys("Enter End Enter"));
  EXPECT_THROW(app::StartUp(runApp), tui::ScriptExhausted);
  EXPECT_EQ(again.Read("node.cue"), "12/56      \r\n\x1a");
}

// A node.cue that cannot be read is not a missing one: the first run stops before it writes.
TEST_F(StartUpTest, AFirstRunStopsOnANodeCueItCannotRead) {
  ASSERT_EQ(::mkfifo("node.cue", 0644), 0);
  try {
    app::StartUp(app);
    ADD_FAILURE() << "started";
  } catch (const files::FileError& e) {
    EXPECT_EQ(e.file(), "node.cue");
    EXPECT_EQ(e.reason(), files::kNotRegularFile);
  }
  EXPECT_EQ(console.waits(), 0);
  EXPECT_EQ(dir.Listing(), "node.cue\n");
}

// A link where the first run would create a registry file is never written through: whoever
// planted it would choose what the operator creates.
TEST_F(StartUpTest, AFirstRunStopsOnADanglingLinkAndCreatesNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"tarno.cue", "nologin"}, {"node.cue", "nologin"}, {"TARNO.CUE", "sub/new"}};
  for (const auto& [link, target] : cases) {
    test::TempDir fresh;
    ::mkdir("sub", 0755);
    ASSERT_EQ(::symlink(target, link), 0);
    const std::string listing = fresh.Listing();
    tui::ScriptedConsole runConsole;
    kit::App runApp(runConsole, false);
    try {
      app::StartUp(runApp);
      ADD_FAILURE() << "started with " << link;
    } catch (const files::FileError& e) {
      EXPECT_EQ(e.file(), link);
      EXPECT_EQ(e.reason(), files::kLeadsNowhere);
    }
    EXPECT_EQ(runConsole.waits(), 0) << link;
    EXPECT_EQ(fresh.Listing(), listing) << link;
    EXPECT_FALSE(fresh.Exists(target)) << link;
  }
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
  EXPECT_TRUE(test::ShowsMainMenu(screen())) << "then the main menu";
  EXPECT_EQ(dir.Read("tarno.cue"), kList);
}

// Files kept elsewhere through links: a save cut short left its temporary file beside the
// target, where the start clears it, as it clears its own directory.
TEST_F(StartUpTest, TheStartClearsTheLeftoversOfSavesBesideLinkedFiles) {
  ::mkdir("bbs", 0755);
  dir.Write("bbs/tarno.cue", " 2 \r\nMain.Ctl\r\nother.ctl\r\n");
  dir.Write("bbs/node.cue", kNode);
  dir.Write("bbs/main.ctl", "NODE 1/2\r\n");
  for (const char* name : {"tarno.cue", "node.cue", "main.ctl"})
    ::symlink((std::string("bbs/") + name).c_str(), name);
  const char* leftovers[] = {".tarno.cue.lumeck-1.tmp", ".node.cue.lumeck-22.tmp",
                             ".main.ctl.lumeck-333.tmp"};
  for (const char* name : leftovers) dir.Write(std::string("bbs/") + name, "x");
  dir.Write("bbs/.unlisted.ctl.lumeck-4.tmp", "x");
  RunUntilWaiting({}, app::StartUp);
  EXPECT_TRUE(test::ShowsMainMenu(screen()));
  for (const char* name : leftovers) EXPECT_FALSE(dir.Exists(std::string("bbs/") + name)) << name;
  EXPECT_TRUE(dir.Exists("bbs/.unlisted.ctl.lumeck-4.tmp")) << "no listed file of this one";
}

TEST_F(StartUpTest, RegistryFilesFromDosAreReadAndSavedInPlace) {
  dir.Write("TARNO.CUE", kList);
  dir.Write("NODE.CUE", kNode);
  // Main menu: Add "b", save; then the main menu waits again.
  RunUntilWaiting(test::ChooseMainItem("Add a control") + Keys("Enter") + Text("b") +
                      Keys("Enter Down Enter Enter"),
                  app::StartUp);
  EXPECT_EQ(app.NodeAddress, "12/34      ");
  EXPECT_TEXT(screen(), 2, 32, app::kTitle);
  EXPECT_EQ(dir.Listing(), "NODE.CUE\nTARNO.CUE\n");
  EXPECT_EQ(dir.Read("TARNO.CUE"), " 2 \r\ntarno.ctl   \r\nb           \r\n\x1a");
}

TEST_F(StartUpTest, WithBackupsEachRegistrySaveKeepsTheFileItReplaces) {
  dir.Write("TARNO.CUE", kList);
  dir.Write("NODE.CUE", kNode);
  app.Saves.Backup = true;
  // Add "b" and save the list; then Edit node number: net 9, Save.
  RunUntilWaiting(test::ChooseMainItem("Add a control") + Keys("Enter") + Text("b") +
                      Keys("Enter Down Enter Enter") + test::ChooseMainItem("Edit node number") +
                      Keys("Enter") + Text("9") + Keys("Enter End Enter"),
                  app::StartUp);
  EXPECT_EQ(dir.Read("NODE.CUE"), "9/34       \r\n\x1a");
  EXPECT_EQ(dir.Read("TARNO.CUE~"), kList);
  EXPECT_EQ(dir.Read("NODE.CUE~"), kNode);
  EXPECT_EQ(dir.Listing(), "NODE.CUE\nNODE.CUE~\nTARNO.CUE\nTARNO.CUE~\n");
}

}  // namespace
}  // namespace lumeck::registry_screens

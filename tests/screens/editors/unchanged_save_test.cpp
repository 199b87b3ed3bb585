// A save from the full screen whose bytes are those on disk already writes nothing.
#include <gtest/gtest.h>

#include <string>

#include "registry/control_file_list.h"
#include "registry/node_address.h"
#include "screens/editors/keyword_menu.h"
#include "screens/editors/open_control_file.h"
#include "screens/registry/registry_screens.h"
#include "support/file_stamp.h"
#include "support/keys.h"
#include "support/menus.h"
#include "support/temp_dir.h"
#include "tui/scripted_console.h"

namespace lumeck::editors {
namespace {

using test::FileStamp;
using test::Keys;

// Opened from the list and saved at once.
const test::KeySeq kOpenAndSave = Keys("Enter") + test::SaveItem();

TEST(UnchangedSave, TheFileAndItsBackupStayAsTheyWere) {
  test::TempDir dir;
  tui::ScriptedConsole console;
  kit::App app(console, false);
  app.NodeAddress = "123/45     ";
  app.ControlFiles.Count = 1;
  app.ControlFiles.Name(1) = "tarno.ctl   ";
  app.Saves.Backup = true;
  const std::string byHand = "node 120/7\r\nMAILPATH C:\\MAIL\\\r\n\x1a";
  dir.Write("tarno.ctl", byHand);
  // The first save writes the file as the writer lays it out, the hand-made one kept as NAME~.
  console.Push(kOpenAndSave);
  EditControlFile(app);
  ASSERT_NE(dir.Read("tarno.ctl"), byHand);
  ASSERT_EQ(dir.Read("tarno.ctl~"), byHand);
  const std::string file = FileStamp("tarno.ctl");
  const std::string backup = FileStamp("tarno.ctl~");
  for (int again = 0; again < 2; ++again) {
    console.Push(kOpenAndSave);
    EditControlFile(app);
    EXPECT_EQ(console.Pending(), 0U);
    EXPECT_EQ(FileStamp("tarno.ctl"), file) << again;
    EXPECT_EQ(FileStamp("tarno.ctl~"), backup) << again << ": the hand-made version stays";
  }
  EXPECT_EQ(dir.Listing(), "tarno.ctl\ntarno.ctl~\n");
}

TEST(UnchangedSave, TheSetupSavingTheSameAddress) {
  test::TempDir dir;
  dir.Write("tarno.cue", " 1 \r\ntarno.ctl   \r\n\x1a");
  dir.Write("node.cue", "123/45     \r\n\x1a");
  dir.Write("node.cue~", "an older address");
  tui::ScriptedConsole console;
  kit::App app(console, false);
  app.Saves.Backup = true;
  app.NodeAddress = registry::LoadNodeAddress(&app.SeenNodeAddress);
  app.ControlFiles = registry::LoadControlFileList(&app.SeenControlFileList);
  const std::string node = FileStamp("node.cue");
  const std::string backup = FileStamp("node.cue~");
  console.Push(Keys("Down Down Enter"));  // the setup's Save, nothing typed
  EXPECT_TRUE(registry_screens::NodeAddressSetup(app));
  EXPECT_EQ(console.Pending(), 0U);
  EXPECT_EQ(FileStamp("node.cue"), node);
  EXPECT_EQ(FileStamp("node.cue~"), backup);
  EXPECT_EQ(dir.Listing(), "node.cue\nnode.cue~\ntarno.cue\n");
}

}  // namespace
}  // namespace lumeck::editors

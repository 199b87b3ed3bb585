// The road of a typical edit, from the main menu to the saved file and the farewell.
#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "support/keys.h"
#include "support/menus.h"
#include "support/screen_asserts.h"
#include "support/temp_dir.h"
#include "tui/scripted_console.h"

namespace lumeck::app {

using namespace kit;  // NOLINT: the kit is what these tests drive
namespace {

using test::Keys;
using test::Text;

TEST(TypicalEdit, AddAnAkaThroughEveryStepAndSave) {
  test::TempDir dir;
  dir.Write("tarno.cue", " 1 \r\ntarno.ctl   \r\n\x1a");
  dir.Write("node.cue", "123/45     \r\n\x1a");
  tui::ScriptedConsole console;
  App app(console, false);
  console.Push(test::ChooseMainItem("Edit an existing"));
  console.Push(Keys("Enter"));  // pick list: tarno.ctl
  console.Push(test::ChooseKeyword("AKAs"));
  console.Push(Keys("Enter"));                                        // AKA list: Add
  console.Push(Keys("Enter") + Text("2") + Keys("Enter"));            // zone
  console.Push(Keys("Down Enter") + Text("120") + Keys("Enter"));     // net
  console.Push(Keys("Down Down Enter") + Text("7") + Keys("Enter"));  // node
  console.Push(Keys("End Enter"));  // Done: stored, back to the keyword menu
  console.Push(test::ChooseKeyword("AKAs"));
  console.Push(Keys("Down Down Down Enter F1"));  // Help, any key
  console.Push(Keys("End Enter"));                // Done
  int akasDefinedWaits = 0;
  console.OnWait = [&](const tui::Screen& s) {
    if (test::ShowsKeywordMenu(s) && test::Shows(s, " AKAs              -     Yes "))
      ++akasDefinedWaits;
  };
  console.Push(test::SaveItem());
  console.Push(test::ChooseMainItem("Quit"));
  StartUp(app);
  EXPECT_EQ(console.Pending(), 0u);
  EXPECT_GE(akasDefinedWaits, 2);
  const std::string blank50(50, ' ');
  EXPECT_EQ(dir.Read("tarno.ctl"),
            "NODE 123/45              \r\n"
            "AKA 2:120/7             \r\n" +
                blank50 + "\r\n" + blank50 + "\r\n" + blank50 + "\r\n" + blank50 + "\r\n" +
                blank50 + "\r\n\x1a");
  EXPECT_TEXT(console.screen(), 1, 1, "Thanks for using Lumeck");
  EXPECT_EQ(dir.Read("tarno.cue"), " 1 \r\ntarno.ctl   \r\n\x1a") << "the registry is untouched";
  EXPECT_EQ(dir.Read("node.cue"), "123/45     \r\n\x1a");
}

}  // namespace
}  // namespace lumeck::app

#pragma once
// A run's state in a fresh directory, with the screen kept at every wait for a key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/app.h"
#include "registry/control_file_list.h"
#include "support/keys.h"
#include "support/screen_asserts.h"
#include "support/temp_dir.h"
#include "tui/scripted_console.h"

namespace lumeck::test {

class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() {
    console.OnWait = [this](const tui::Screen& s) { waits.push_back(s); };
  }

  tui::Screen& screen() { return console.screen(); }

  // The list in memory as the names given, each padded to its field.
  void SetList(const std::vector<std::string>& names) {
    app.ControlFiles = registry::ControlFileList();
    app.ControlFiles.Count = static_cast<int>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string field = names[i];
      field.resize(registry::kNameWidth, ' ');
      app.ControlFiles.Names[i] = field;
    }
  }

  // Pushes the keys and runs the screen, which must return having taken every key.
  template <typename Screen>
  void Run(const KeySeq& keys, Screen screenFunction) {
    console.Push(keys);
    try {
      screenFunction(app);
    } catch (const tui::ScriptExhausted&) {
      ADD_FAILURE() << "the screen was still waiting for a key";
    }
    EXPECT_EQ(console.Pending(), 0u) << "keys left over";
  }

  // Pushes the keys and runs until the script runs out (a screen that waits on).
  template <typename Screen>
  void RunUntilWaiting(const KeySeq& keys, Screen screenFunction) {
    console.Push(keys);
    EXPECT_THROW(screenFunction(app), tui::ScriptExhausted);
  }

  TempDir dir;
  tui::ScriptedConsole console;
  kit::App app{console, false};
  std::vector<tui::Screen> waits;  // the screen as each wait for a key found it
};

inline bool SameScreen(const tui::Screen& a, const tui::Screen& b) {
  return a.cells() == b.cells() && a.CursorRow() == b.CursorRow() &&
         a.CursorColumn() == b.CursorColumn();
}

}  // namespace lumeck::test

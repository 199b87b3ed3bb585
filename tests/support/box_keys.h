#pragma once
// The keys of a save box's menu, in one table that the test of every box drives through a whole
// save. The menu's keys are the standard menu's (Up, Down, Home, End, Enter, a blank, Left and
// Right starting it again, letters beeping) with Esc choosing the first item, the way back; each
// case names the item it chooses, and each box's test asserts what that item does there.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/keys.h"
#include "support/run_to.h"
#include "tui/scripted_console.h"

namespace lumeck::test {

struct BoxKey {
  const char* Name;
  const char* Keys;  // blank-separated key names; empty: a left click on the item chosen
  int OfTwo;         // the item chosen in a box of two items
  int OfThree;       // and in a box of three
  int Beeps = 0;

  // The item chosen in a box of `items` items.
  int Chosen(std::size_t items) const { return items == 2 ? OfTwo : OfThree; }
  // What is typed once the box waits on `box`, whose menu holds `items` (as shown, or enough of
  // each to find it).
  KeySeq Answer(const tui::Screen& box, const std::vector<std::string>& items) const;
};

const std::vector<BoxKey>& BoxKeys();

void PrintTo(const BoxKey& key, std::ostream* os);

// What became of a run driven through a box.
struct BoxDrive {
  Ended How = Ended::kReturned;
  int Item = 0;          // the item the case chooses
  int Boxes = 0;         // how often the box came
  bool KeysUsed = true;  // the keys before the box were all taken when it first came
  tui::Screen Box;       // as it first waited
};

// Runs `run` on the keys the console holds; when the box (`isBox`) first waits, the case's
// answer goes in. The run is to end on a screen `arrived` accepts for the item chosen, with the
// box gone and every key taken.
BoxDrive DriveBox(tui::ScriptedConsole& console, const BoxKey& key,
                  const std::vector<std::string>& items,
                  const std::function<bool(const tui::Screen&)>& isBox,
                  const std::function<bool(const tui::Screen&, int item)>& arrived,
                  const std::function<void()>& run);
// The case's name, for INSTANTIATE_TEST_SUITE_P.
struct BoxKeyName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param.Name;
  }
};

}  // namespace lumeck::test

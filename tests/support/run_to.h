#pragma once
// Running a screen on a key script until it stands where the test expects it: the script used up
// and the screen waiting for its next key is the one `arrived` looks for. A script that runs out
// anywhere else is a failure, never taken for the place the test hoped for.
#include <functional>
#include <ostream>

#include "tui/scripted_console.h"

namespace lumeck::test {

enum class Ended {
  kArrived,   // every key taken, and the screen waiting for the next one is the one looked for
  kReturned,  // the screen's function returned
  kRanOut,    // the keys ran out on some other screen
};

std::ostream& operator<<(std::ostream& os, Ended ended);

// Runs `run` on what the console holds. The console's own OnWait still sees every wait.
Ended RunTo(tui::ScriptedConsole& console, const std::function<bool(const tui::Screen&)>& arrived,
            const std::function<void()>& run);

}  // namespace lumeck::test

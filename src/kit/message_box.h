#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "kit/app.h"

namespace lumeck::kit {

constexpr const char* kPressAnyKey = "Press any key to continue";
// The widest line a message box shows; a longer one is cut to it.
constexpr std::size_t kMessageWidth = 72;

// A framed box centred over the screen as it stands, holding the lines and the prompt; waits
// for one key and consumes it. The caller redraws its own screen afterwards.
void MessageBox(App& app, const std::vector<std::string>& lines);

// The same box with a menu of `items` in place of the prompt, in the look and with the keys of
// the standard menu, the items padded with blanks to the longest. Esc chooses item 1, so item 1
// should be the way back; Left and Right start the menu again. Returns the chosen item from 1.
int MessageBox(App& app, const std::vector<std::string>& lines,
               const std::vector<std::string>& items);

}  // namespace lumeck::kit

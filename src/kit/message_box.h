#pragma once
#include <string>
#include <vector>

#include "kit/app.h"

namespace lumeck::kit {

constexpr const char* kPressAnyKey = "Press any key to continue";

// A framed box centred over the screen as it stands, holding the lines and the prompt; waits
// for one key and consumes it. The caller redraws its own screen afterwards.
void MessageBox(App& app, const std::vector<std::string>& lines);

}  // namespace lumeck::kit

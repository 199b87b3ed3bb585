#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "kit/app.h"

namespace lumeck::help {

// The lines of help text `number` (1 to 10); any other number gives text 1.
const std::vector<std::string>& HelpText(int number);

// Draws the help screen for `title` and text `number`, waits for any key and consumes it.
void HelpScreen(kit::App& app, std::string_view title, int number);

}  // namespace lumeck::help

#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ctlfile/keywords.h"
#include "kit/app.h"

namespace lumeck::help {

// The lines of help text `number`, a keyword family's number in the keyword menu; any other
// number gives the first family's text.
std::span<const std::string_view> HelpText(int number);

// Draws the help screen for `title` and text `number`, waits for any key and consumes it.
void HelpScreen(kit::App& app, std::string_view title, int number);
// The help screen of a keyword family, under its dialog's title.
void HelpScreen(kit::App& app, const ctlfile::KeywordFamily& family);

}  // namespace lumeck::help

#pragma once
// The strings an xterm-like terminal has, filled in as the console fills them from terminfo.
#include "tui/renderer.h"

namespace lumeck::test {

// colours: 16 (or more), 8 or 0. Without UTF-8 the line-drawing set stands in for box pieces.
tui::TerminalStrings AnsiStrings(int colours = 256, bool utf8 = true);

}  // namespace lumeck::test

#pragma once
// The real terminal: terminfo (ncursesw) says what it understands, the screen is presented at
// every key wait by our renderer, keys are decoded from the raw bytes.
#include <memory>

#include "tui/console.h"
#include "tui/terminal_error.h"

namespace lumeck::tui {

struct TerminalOptions {
  // Turn the terminal's mouse reporting on, where it has one; clicks and the wheel then come as
  // mouse codes (tui/mouse.h).
  bool Mouse = false;
  // Box pieces and shades through the terminal's line-drawing set in a UTF-8 locale too.
  bool LineDrawing = false;
};

// Opens the terminal (alternate screen, raw keys). The terminal is restored when the console is
// destroyed, on SIGTERM, SIGHUP, SIGQUIT and SIGINT (the program then dies of that signal,
// writing nothing), before a crash signal takes its course, and while the program is stopped.
std::unique_ptr<Console> OpenTerminalConsole(const TerminalOptions& options = {});

}  // namespace lumeck::tui

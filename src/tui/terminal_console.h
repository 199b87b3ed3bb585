#pragma once
// The real terminal: terminfo (ncursesw) says what it understands, the screen is presented at
// every key wait by our renderer, keys are decoded from the raw bytes.
#include <memory>
#include <stdexcept>

#include "tui/console.h"

namespace lumeck::tui {

// Standard input or output is not a terminal, or the terminal cannot be set up.
struct TerminalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TerminalOptions {
  // Turn the terminal's mouse reporting on, where it has one; clicks and the wheel then come as
  // mouse codes (tui/mouse.h).
  bool Mouse = false;
};

// Opens the terminal (alternate screen, raw keys). The terminal is restored when the console is
// destroyed, on SIGTERM, SIGHUP, SIGQUIT and SIGINT (the program then ends at once, writing
// nothing), before a crash signal takes its course, and while the program is stopped.
std::unique_ptr<Console> OpenTerminalConsole(const TerminalOptions& options = {});

}  // namespace lumeck::tui

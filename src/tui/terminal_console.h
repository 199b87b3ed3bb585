#pragma once
// The real terminal: ncursesw for set-up and input, the screen presented at every key wait.
#include <memory>
#include <stdexcept>

#include "tui/console.h"

namespace lumeck::tui {

// Standard input or output is not a terminal, or the terminal cannot be set up.
struct TerminalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Opens the terminal (alternate screen, raw keys); the terminal is restored when the console is
// destroyed or Close() is called, and on SIGTERM, SIGHUP and SIGQUIT.
std::unique_ptr<Console> OpenTerminalConsole();

}  // namespace lumeck::tui

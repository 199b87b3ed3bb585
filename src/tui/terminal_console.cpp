// Placeholder: the ncursesw backend lands with the terminal layer.
#include "tui/terminal_console.h"

#include <unistd.h>

namespace lumeck::tui {

std::unique_ptr<Console> OpenTerminalConsole() {
  if (!::isatty(0) || !::isatty(1))
    throw TerminalError("standard input and output must be a terminal");
  throw TerminalError("terminal backend not built yet");
}

}  // namespace lumeck::tui

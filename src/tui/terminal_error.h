#pragma once
// Standard input or output is not a terminal, the terminal cannot be set up, or it went away.
#include <stdexcept>

namespace lumeck::tui {

struct TerminalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace lumeck::tui

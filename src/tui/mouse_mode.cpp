/*
 * Picks the strings that switch mouse reporting, switching off in reverse order of switching on.
 */
#include "tui/mouse_mode.h"

namespace lumeck::tui {

MouseMode MouseModeFor(bool wanted, std::string_view term, bool hasMouseKey) {
  if (!wanted || !hasMouseKey || term.starts_with("linux")) return {};
  return {"\x1b[?1000h\x1b[?1006h", "\x1b[?1006l\x1b[?1000l"};
}

}  // namespace lumeck::tui

#pragma once
// Turning a terminal's mouse reporting on and off: presses and releases of the buttons with
// the wheel (mode 1000), reported in the SGR form (mode 1006) where the terminal knows it;
// one that does not (GNU screen before 5.0) reports in the X10 form, which is decoded as well.
#include <string>
#include <string_view>

namespace lumeck::tui {

struct MouseMode {
  std::string Enable, Disable;  // both empty when the mouse stays off
  bool On() const { return !Enable.empty(); }
};

// `hasMouseKey`: the terminal's terminfo entry names the mouse's key string (kmous). The Linux
// console's entry does so for gpm, but the console itself reports nothing: there the mouse
// stays off, as on every terminal without the string.
MouseMode MouseModeFor(bool wanted, std::string_view term, bool hasMouseKey);

}  // namespace lumeck::tui

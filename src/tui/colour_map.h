#pragma once
// How a cell attribute is shown on a terminal of given capabilities.
#include <cstdint>

namespace lumeck::tui {

// DOS colour number (0-15) -> ANSI colour number (0-15): the red and blue bits swap places.
int DosToAnsi(int dosColour);

struct TerminalColours {
  int Colours = 0;  // number of Colours, 0 when the terminal has none
  bool Bold = false;
  bool Reverse = false;
  bool Blink = false;
};

// What to send for one attribute. Colours are ANSI numbers, -1 for "leave the default".
struct Rendition {
  int Foreground = -1;
  int Background = -1;
  bool Bold = false;
  bool Reverse = false;
  bool Blink = false;
  bool Hidden = false;  // shown as a blank: black on black, on a terminal without colour
  bool operator==(const Rendition&) const = default;
};

// 16 colours and more: bright foregrounds as ANSI 8-15. 8 colours: the bright half as bold.
// No colour: a background makes reverse video, a bright foreground bold. Bit 7 blinks.
Rendition RenditionFor(const TerminalColours& terminal, std::uint8_t attribute);

}  // namespace lumeck::tui

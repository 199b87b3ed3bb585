#pragma once
// How a cell attribute is shown on a terminal of given capabilities.
#include <cstdint>

namespace lumeck::tui {

// DOS colour number (0-15) -> ANSI colour number (0-15): the red and blue bits swap places.
int DosToAnsi(int dosColour);

struct TerminalColours {
  int colours = 0;  // number of colours, 0 when the terminal has none
  bool bold = false;
  bool reverse = false;
  bool blink = false;
};

// What to send for one attribute. Colours are ANSI numbers, -1 for "leave the default".
struct Rendition {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  bool hidden = false;  // shown as a blank: the monochrome adapter's non-display attributes
  bool operator==(const Rendition&) const = default;
};

// 16 colours and more: bright foregrounds as ANSI 8-15. 8 colours: the bright half as bold.
// No colour: a background makes reverse video, a bright foreground bold. Bit 7 blinks.
Rendition RenditionFor(const TerminalColours& terminal, std::uint8_t attribute);

}  // namespace lumeck::tui

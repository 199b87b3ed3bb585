/*
 * Splits a cell attribute into foreground, background and blink bit, and expresses them with what
 * the terminal's colour count and flags allow.
 */
#include "tui/colour_map.h"

namespace lumeck::tui {

int DosToAnsi(int dosColour) {
  const int c = dosColour & 0x0F;
  // Bits 1 and 3 stay in place while bits 0 and 2 trade: 1 becomes 4, 6 becomes 3.
  return (c & 0x0A) | ((c & 1) << 2) | ((c & 4) >> 2);
}

Rendition RenditionFor(const TerminalColours& terminal, std::uint8_t attribute) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  Rendition r;
  r.Blink = (attribute & 0x80) != 0 && terminal.Blink;
  if (terminal.Colours >= 16) {
    r.Foreground = DosToAnsi(foreground);
    r.Background = DosToAnsi(background);
  } else if (terminal.Colours >= 8) {
    r.Foreground = DosToAnsi(foreground & 7);
    r.Background = DosToAnsi(background);
    r.Bold = (foreground & 8) != 0 && terminal.Bold;
  } else {
    r.Hidden = (foreground & 7) == 0 && background == 0;
    r.Reverse = background != 0 && terminal.Reverse;
    // Depends on Hidden set above: attribute 0x08 is hidden, so it must not also turn bold.
    r.Bold = (foreground & 8) != 0 && terminal.Bold && !r.Hidden;
  }
  return r;
}

}  // namespace lumeck::tui

#include "tui/colour_map.h"

namespace lumeck::tui {

int DosToAnsi(int dosColour) {
  const int c = dosColour & 0x0F;
  return (c & 0x0A) | ((c & 1) << 2) | ((c & 4) >> 2);
}

Rendition RenditionFor(const TerminalColours& terminal, std::uint8_t attribute) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  Rendition r;
  r.blink = (attribute & 0x80) != 0 && terminal.blink;
  if (terminal.colours >= 16) {
    r.foreground = DosToAnsi(foreground);
    r.background = DosToAnsi(background);
  } else if (terminal.colours >= 8) {
    r.foreground = DosToAnsi(foreground & 7);
    r.background = DosToAnsi(background);
    r.bold = (foreground & 8) != 0 && terminal.bold;
  } else {
    r.hidden = (foreground & 7) == 0 && background == 0;
    r.reverse = background != 0 && terminal.reverse;
    r.bold = (foreground & 8) != 0 && terminal.bold && !r.hidden;
  }
  return r;
}

}  // namespace lumeck::tui

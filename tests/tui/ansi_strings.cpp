/*
 * Builds a TerminalStrings by hand, so that code which takes one can be given known xterm-like
 * sequences; the parameters decide the colour strings and the UTF-8 flag.
 */
#include "ansi_strings.h"

#include <string>

namespace lumeck::test {

tui::TerminalStrings AnsiStrings(int colours, bool utf8) {
  using std::to_string;
  tui::TerminalStrings t;
  t.Utf8 = utf8;
  t.Colours = {colours, true, true, true};
  // Positions come in counted from 0 and go out counted from 1: row 4, column 9 gives ESC [5;10H.
  t.cup = [](int row, int column) {
    return "\x1b[" + to_string(row + 1) + ";" + to_string(column + 1) + "H";
  };
  t.hpa = [](int column) { return "\x1b[" + to_string(column + 1) + "G"; };
  t.vpa = [](int row) { return "\x1b[" + to_string(row + 1) + "d"; };
  t.cuf = [](int n) { return n == 1 ? std::string("\x1b[C") : "\x1b[" + to_string(n) + "C"; };
  t.cub = [](int n) { return "\x1b[" + to_string(n) + "D"; };
  t.cud = [](int n) { return "\x1b[" + to_string(n) + "B"; };
  t.cuu = [](int n) { return "\x1b[" + to_string(n) + "A"; };
  t.cud1 = "\n";
  t.cuu1 = "\x1b[A";
  t.cub1 = "\b";
  t.home = "\x1b[H";
  t.cr = "\r";
  t.clear = "\x1b[H\x1b[2J";
  // The leading ESC ( B selects ASCII again, so a reset also ends line drawing begun with smacs.
  t.sgr0 = "\x1b(B\x1b[m";
  t.bold = "\x1b[1m";
  t.blink = "\x1b[5m";
  t.reverse = "\x1b[7m";
  t.smacs = "\x1b(0";
  t.rmacs = "\x1b(B";
  t.civis = "\x1b[?25l";
  t.cnorm = "\x1b[?12l\x1b[?25h";
  t.cvvis = "\x1b[?12;25h";
  t.BellString = "\a";
  if (colours >= 8) {
    for (int i = 0; i < 8; ++i) {
      t.setaf[i] = "\x1b[3" + to_string(i) + "m";
      t.setab[i] = "\x1b[4" + to_string(i) + "m";
    }
  }
  // Bright foregrounds 8 to 15 become 90 to 97; setab gets no entry above 7 here, even with 256
  // colours.
  if (colours >= 16)
    for (int i = 8; i < 16; ++i) t.setaf[i] = "\x1b[9" + to_string(i - 8) + "m";
  for (int i = 0; i < 7; ++i) t.CursorStyle[i] = "\x1b[" + to_string(i) + " q";
  t.Acs.assign(128, '\0');
  // Each line-drawing letter maps to itself; the other slots stay NUL.
  for (char c : std::string("`afgjklmnopqrstuvwxyz{|}~")) t.Acs[static_cast<unsigned char>(c)] = c;
  return t;
}

}  // namespace lumeck::test

#pragma once
// Screen in memory -> the bytes that bring a terminal up to date. Pure: the terminal's strings
// come in TerminalStrings (from terminfo), what the terminal shows now in RenderState.
// Ours rather than ncurses' refresh: for the main menu's Down key (46 cells) ncurses sends 100
// bytes, resetting and repeating colours; this sends 63. The changed cells are written in the
// cheaper of two orders, row by row or one attribute at a time (boxes with shadows: one colour
// change per attribute, not two a row), with the shortest cursor moves.
#include <array>
#include <functional>
#include <string>

#include "tui/colour_map.h"
#include "tui/console.h"
#include "tui/screen.h"

namespace lumeck::tui {

// Capability strings with their parameters already filled in; an empty string means absent.
struct TerminalStrings {
  bool Utf8 = true;
  // In UTF-8 too, box pieces and shades go through the line-drawing set where the terminal has
  // it: one byte a cell in place of three, for slow links.
  bool LineDrawing = false;
  TerminalColours Colours;
  // Parameterised strings, filled in when asked for (0-based); all but cup may be empty.
  std::function<std::string(int row, int column)> cup;  // must be present
  std::function<std::string(int column)> hpa;
  std::function<std::string(int row)> vpa;
  std::function<std::string(int count)> cuf, cub, cud, cuu;
  // One-step moves. cud1 is often a line feed: the console turns off the tty's newline
  // translation, so it moves down and keeps the column.
  std::string cud1, cuu1, cub1, home;
  std::string cr, clear, sgr0, bold, blink, reverse, smacs, rmacs, civis, cnorm, cvvis;
  std::string BellString;  // bel, or flash where there is none
  std::array<std::string, 16> setaf;
  std::array<std::string, 8> setab;
  std::array<std::string, 7> CursorStyle;  // DECSCUSR (Ss) styles 0-6
  std::string Acs;                         // [VT100 line-drawing char] -> terminal char, or 0
  bool LastCellScrolls = false;            // auto margins without the delayed wrap
};

enum class CursorLook { kHidden, kUnderline, kBlock };

// Scan-line shape -> what the terminal can show: colour cells have scan lines 0-7, those of a
// display of few colours 0-13; a shape outside the cell hides the cursor, a low thin one is an
// underline.
CursorLook LookFor(CursorShape shape, DisplayType display);

struct Frame {
  const Screen::Cells* Cells = nullptr;
  int CursorRow = 1;  // 1-based, as Screen keeps it
  int CursorColumn = 1;
  CursorLook Look = CursorLook::kUnderline;
  int TerminalRows = Screen::kRows;  // rows beyond the terminal are not shown
  int TerminalColumns = Screen::kCols;
  bool RingBell = false;  // the bell, once, however many beeps came since the last frame
  // The program hid the cursor while it drew these cells: the terminal hides it meanwhile too.
  bool HiddenWhileDrawn = false;
};

// What the terminal shows now, as far as we know.
struct RenderState {
  bool Valid = false;  // false: contents unknown, clear and draw everything
  Screen::Cells Shown{};
  tui::Rendition Rendition;
  bool RenditionKnown = false;
  bool AcsOn = false;
  int Row = 0, Column = 0;  // 0-based
  bool PositionKnown = false;
  CursorLook Look = CursorLook::kUnderline;
  bool LookKnown = false;
};

// Whether the cell code goes to the terminal through its line-drawing set.
bool ThroughLineDrawing(const TerminalStrings& terminal, std::uint8_t code);

// The cell as it is sent. The line-drawing set's checkerboard is half and half, where the shade
// glyphs are three quarters (178) or a quarter (176) of their foreground: a shadow over the
// background pattern (178 in black on grey over 178 in grey on black) would be exactly as
// bright as the pattern. Where a shade's larger part is its darker colour and the shade goes
// through the line-drawing set or as ASCII, the cell is a blank in that colour, so that it
// still reads darker than the pattern beside it. Other cells are sent as they are.
Cell DrawnCell(const TerminalStrings& terminal, Cell cell);

// The cheapest way from where the cursor is (`state`) to (row, column), 0-based: the absolute
// move, or a vertical step followed by a horizontal one. Targets are rows the terminal has, so a
// line feed never scrolls.
std::string CursorMove(const TerminalStrings& terminal, const RenderState& state, int row,
                       int column);

// The bytes that make the terminal show `frame`; `state` is brought up to date with them.
std::string Render(const TerminalStrings& terminal, RenderState& state, const Frame& frame);

}  // namespace lumeck::tui

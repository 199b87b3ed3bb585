#include "tui/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "ansi_strings.h"
#include "app/main_menu.h"
#include "kit/app.h"
#include "kit/frame.h"
#include "tui/box.h"
#include "tui/cp437.h"
#include "tui/scripted_console.h"
#include "vt_screen.h"

namespace lumeck::tui {
namespace {

using test::AnsiStrings;
using test::VtScreen;

Frame FrameOf(const Screen& s, int rows = 25) {
  return {&s.cells(), s.CursorRow(), s.CursorColumn(), LookFor(s.Shape(), DisplayType::kColour),
          rows};
}

// A screen with every code and a spread of attributes.
Screen Sample() {
  Screen s;
  for (int code = 0; code < 256; ++code)
    s.PutCell(1 + code / 80, 1 + code % 80, static_cast<std::uint8_t>(code), code);
  for (int r = 5; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      s.PutCell(r, c, static_cast<std::uint8_t>(r * 7 + c), (r * 16 + c) & 0xFF);
  s.MoveCursor(12, 40);
  return s;
}

// The terminal shows every cell of `s` as the renderer's strings say it should.
void ExpectShows(const VtScreen& vt, const TerminalStrings& t, const Screen& s, int rows = 25) {
  int wrong = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < Screen::kCols; ++c) {
      const Cell cell = DrawnCell(t, s.At(r + 1, c + 1));
      const Rendition want = RenditionFor(t.Colours, cell.Attr);
      const test::VtCell& got = vt.At(r, c);
      const char32_t glyph = want.Hidden ? U' ' : Cp437ToUnicode(cell.Ch);
      const bool ok = (!t.Utf8 || ThroughLineDrawing(t, cell.Ch) || got.ch == glyph) &&
                      got.attr.foreground == want.Foreground &&
                      got.attr.background == want.Background && got.attr.bold == want.Bold &&
                      got.attr.reverse == want.Reverse && got.attr.blink == want.Blink;
      if (!ok && ++wrong < 5)
        ADD_FAILURE() << "cell " << r + 1 << "," << c + 1 << " code " << int(cell.Ch) << " attr "
                      << int(cell.Attr);
    }
  }
  EXPECT_EQ(vt.cursorRow(), s.CursorRow() - 1);
  EXPECT_EQ(vt.cursorColumn(), std::min(s.CursorColumn(), 80) - 1);
}

TEST(Renderer, FirstFrameAndEveryChangeReachTheTerminal) {
  for (int colours : {256, 8, 0}) {
    SCOPED_TRACE(colours);
    const TerminalStrings t = AnsiStrings(colours);
    RenderState state;
    VtScreen vt(25, 80);
    Screen s = Sample();
    vt.Feed(Render(t, state, FrameOf(s)));
    ExpectShows(vt, t, s);
    std::mt19937 random(colours);
    for (int round = 0; round < 20; ++round) {
      for (int k = 0; k < 60; ++k) {
        const int cell = static_cast<int>(random() % 2000);
        s.PutCell(1 + cell / 80, 1 + cell % 80, static_cast<std::uint8_t>(random()),
                  static_cast<int>(random() & 0xFF));
      }
      s.MoveCursor(1 + static_cast<int>(random() % 25), 1 + static_cast<int>(random() % 81));
      vt.Feed(Render(t, state, FrameOf(s)));
      ExpectShows(vt, t, s);
    }
  }
}

TEST(Renderer, WithoutUtf8BoxesUseTheLineDrawingSet) {
  const TerminalStrings t = AnsiStrings(256, false);
  Screen s;
  const std::uint8_t glyphs[] = {218, 196, 191, 179, 192, 217, 178, 'A', 130};
  for (int i = 0; i < 9; ++i) s.PutCell(1, 1 + i, glyphs[i], 0x07);
  RenderState state;
  VtScreen vt(25, 80);
  vt.Feed(Render(t, state, FrameOf(s)));
  EXPECT_EQ(vt.RowText(0).substr(0, 23), "┌─┐│└┘▒A?");
  ExpectShows(vt, t, s);
}

// With --line-drawing in a UTF-8 locale the box pieces and shades go through the line-drawing
// set and everything else as UTF-8; a terminal without the set gets UTF-8 alone.
TEST(Renderer, LineDrawingInUtf8SendsBoxPiecesAndShadesThroughTheSet) {
  Screen s;
  const std::uint8_t glyphs[] = {218, 196, 191, 179, 192, 217, 178, 'A', 130, 248, 205};
  for (int i = 0; i < 11; ++i) s.PutCell(1, 1 + i, glyphs[i], 0x07);
  TerminalStrings t = AnsiStrings(256, true);
  RenderState plainState;
  const std::string plain = Render(t, plainState, FrameOf(s));
  t.LineDrawing = true;
  RenderState state;
  const std::string out = Render(t, state, FrameOf(s));
  VtScreen vt(25, 80);
  vt.Feed(out);
  EXPECT_EQ(vt.RowText(0).substr(0, 29), "┌─┐│└┘▒Aé°─");
  EXPECT_NE(out.find("\x1b(0lqkxmja\x1b(BA\xc3\xa9\xc2\xb0\x1b(0q"), std::string::npos);
  TerminalStrings noAcs = t;
  noAcs.Acs.assign(128, '\0');
  RenderState noAcsState;
  EXPECT_EQ(Render(noAcs, noAcsState, FrameOf(s)), plain);
}

// How bright a cell shows, 0 to 1000: the share of the cell its glyph covers in the foreground,
// the rest in the background; default colours grey on black, bold brightens.
int ShownBrightness(const test::VtCell& cell, int colours) {
  const int cover = cell.ch == U' ' ? 0 : cell.ch == U'▒' ? 500 : cell.ch == U'▓' ? 750 : 1000;
  int foreground = cell.attr.foreground < 0 ? 7 : DosToAnsi(cell.attr.foreground);
  int background = cell.attr.background < 0 ? 0 : DosToAnsi(cell.attr.background);
  if (cell.attr.bold && colours < 16) foreground |= 8;
  if (cell.attr.reverse) std::swap(foreground, background);
  return (cover * Brightness(foreground) + (1000 - cover) * Brightness(background)) / 1000;
}

// A shadow over the background pattern reads darker than the pattern beside it, whether the
// pattern is the shade glyph or the terminal's checkerboard, in colour and monochrome and on
// terminals of 8 colours or none; the pattern itself is as it was.
TEST(Renderer, ShadowsOverThePatternReadDarkerOnEveryTerminal) {
  struct Variant {
    const char* name;
    TerminalStrings t;
  };
  TerminalStrings lineDrawingInUtf8 = AnsiStrings(256, true);
  lineDrawingInUtf8.LineDrawing = true;
  TerminalStrings ascii = AnsiStrings(256, false);
  ascii.Acs.assign(128, '\0');
  const Variant variants[] = {
      {"UTF-8", AnsiStrings(256, true)},     {"line-drawing set", AnsiStrings(256, false)},
      {"8 colours", AnsiStrings(8, false)},  {"no colour", AnsiStrings(0, false)},
      {"--line-drawing", lineDrawingInUtf8}, {"no line-drawing set", ascii}};
  for (const bool monochrome : {false, true}) {
    ScriptedConsole console;
    std::optional<Screen> mainMenu;
    console.OnWait = [&](const Screen& s) { mainMenu = s; };
    console.Push(key::kEnd);
    kit::App app(console, monochrome);
    EXPECT_THROW(app::MainMenuLoop(app), ScriptExhausted);
    ASSERT_TRUE(mainMenu);
    // The main menu's panel (rows 2 to 8, columns 2 to 26) casts its shadow on columns 27 and 28.
    ASSERT_EQ(mainMenu->At(5, 27), (Cell{178, 0x70}));
    ASSERT_EQ(mainMenu->At(5, 29), (Cell{178, 0x07}));
    for (const Variant& v : variants) {
      SCOPED_TRACE(std::string(v.name) + (monochrome ? ", /M" : ""));
      RenderState state;
      VtScreen vt(25, 80);
      vt.Feed(Render(v.t, state, FrameOf(*mainMenu)));
      ExpectShows(vt, v.t, *mainMenu);
      const int colours = v.t.Colours.Colours;
      const int pattern = ShownBrightness(vt.At(4, 28), colours);
      EXPECT_LT(ShownBrightness(vt.At(4, 26), colours) + 200, pattern) << "the shadow";
      EXPECT_EQ(vt.At(4, 28).ch, v.t.Utf8 && !v.t.LineDrawing ? U'▓' : v.t.Acs['a'] ? U'▒' : U'#');
      EXPECT_EQ(vt.At(4, 28).attr.reverse, false);
      // Nothing but the shadows over the pattern is drawn otherwise than it is.
      int redrawn = 0;
      for (const Cell& cell : mainMenu->cells()) redrawn += DrawnCell(v.t, cell) == cell ? 0 : 1;
      const int shadows = static_cast<int>(
          std::count(mainMenu->cells().begin(), mainMenu->cells().end(), Cell{178, 0x70}));
      EXPECT_EQ(redrawn, v.t.Utf8 && !v.t.LineDrawing ? 0 : shadows);
    }
  }
}

TEST(Renderer, AnUnchangedScreenSendsNothing) {
  const TerminalStrings t = AnsiStrings();
  RenderState state;
  const Screen s = Sample();
  EXPECT_FALSE(Render(t, state, FrameOf(s)).empty());
  EXPECT_EQ(Render(t, state, FrameOf(s)), "");
  Screen redrawn = s;  // drawn again from scratch, same result
  redrawn.Clear();
  redrawn = Sample();
  EXPECT_EQ(Render(t, state, FrameOf(redrawn)), "");
}

// Beeps are rung with the frame that follows them: once, after the screen is brought up to
// date, even when nothing else changed.
TEST(Renderer, ARingingFrameSendsOneBellAfterTheScreen) {
  const TerminalStrings t = AnsiStrings();
  RenderState state;
  Screen s = Sample();
  Render(t, state, FrameOf(s));
  Frame ringing = FrameOf(s);
  ringing.RingBell = true;
  EXPECT_EQ(Render(t, state, ringing), "\a");
  s.PutCell(3, 3, 'x', 7);
  const std::string out = Render(t, state, ringing);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 1);
  EXPECT_TRUE(out.ends_with("\a")) << out;
  EXPECT_NE(out.find('x'), std::string::npos);
  EXPECT_EQ(Render(t, state, FrameOf(s)), "");
}

// The main menu's Down key: the bar leaves item 1 and lands on item 2.
TEST(Renderer, MainMenuDownCostsUnderOnePointSevenBytesPerChangedCell) {
  ScriptedConsole console;
  kit::App app(console, false);
  std::vector<Screen> shown;
  console.OnWait = [&](const Screen& s) { shown.push_back(s); };
  console.Push(key::kDown);
  EXPECT_THROW(app::MainScreen(app), ScriptExhausted);
  ASSERT_EQ(shown.size(), 2u);
  int changed = 0;
  for (std::size_t i = 0; i < shown[0].cells().size(); ++i)
    changed += shown[0].cells()[i] == shown[1].cells()[i] ? 0 : 1;
  EXPECT_EQ(changed, 46);

  const TerminalStrings t = AnsiStrings();
  RenderState state;
  VtScreen vt(25, 80);
  vt.Feed(Render(t, state, FrameOf(shown[0])));
  const std::string down = Render(t, state, FrameOf(shown[1]));
  vt.Feed(down);
  ExpectShows(vt, t, shown[1]);
  EXPECT_LE(static_cast<double>(down.size()) / changed, 1.7) << down.size() << " bytes";
  RecordProperty("down_bytes", static_cast<int>(down.size()));
}

// Terminals that move the cursor differently: every move, tmux (reverse index for up), no
// column or row addressing (vt100), right one column at a time only (its counted form absent or
// unusable), and nothing but the absolute move.
std::vector<std::pair<const char*, TerminalStrings>> MoveVariants() {
  const TerminalStrings all = AnsiStrings();
  TerminalStrings tmux = all;
  tmux.cuu1 = "\x1bM";
  TerminalStrings vt100 = all;
  vt100.hpa = vt100.vpa = nullptr;
  TerminalStrings stepRight = vt100;
  stepRight.cuf = [](int n) { return n == 1 ? std::string("\x1b[C") : std::string(); };
  TerminalStrings cupOnly = all;
  cupOnly.hpa = cupOnly.vpa = cupOnly.cuf = cupOnly.cub = cupOnly.cud = cupOnly.cuu = nullptr;
  cupOnly.cud1 = cupOnly.cuu1 = cupOnly.cub1 = cupOnly.home = cupOnly.cr = "";
  return {{"all", all},
          {"tmux", tmux},
          {"vt100", vt100},
          {"one step right", stepRight},
          {"cup only", cupOnly}};
}

TEST(Renderer, CursorMovesArriveAndAreNeverLongerThanTheAbsoluteMove) {
  for (const auto& [name, t] : MoveVariants()) {
    SCOPED_TRACE(name);
    VtScreen vt(25, 80);
    vt.Feed("X");
    for (int fromRow : {0, 1, 12, 23, 24})
      for (int fromColumn : {0, 1, 5, 40, 79})
        for (int row = 0; row < 25; ++row)
          for (int column : {0, 1, 2, 3, 6, 39, 40, 41, 44, 78, 79}) {
            RenderState state;
            state.PositionKnown = true;
            state.Row = fromRow;
            state.Column = fromColumn;
            vt.Feed(t.cup(fromRow, fromColumn));
            const std::string move = CursorMove(t, state, row, column);
            vt.Feed(move);
            ASSERT_EQ(vt.cursorRow(), row) << fromRow << "," << fromColumn << " -> " << column;
            ASSERT_EQ(vt.cursorColumn(), column) << fromRow << "," << fromColumn << " -> " << row;
            ASSERT_EQ(vt.At(0, 0).ch, U'X');  // nothing scrolled
            ASSERT_LE(move.size(), t.cup(row, column).size());
          }
  }
  const TerminalStrings t = AnsiStrings();
  RenderState at;
  at.PositionKnown = true;
  at.Row = 3;
  at.Column = 10;
  EXPECT_EQ(CursorMove(t, at, 4, 10), "\n");
  EXPECT_EQ(CursorMove(t, at, 4, 0), "\n\r");
  EXPECT_EQ(CursorMove(t, at, 5, 8), "\n\n\b\b");
  EXPECT_EQ(CursorMove(t, at, 0, 0), "\x1b[H");
  EXPECT_EQ(CursorMove(t, at, 3, 10), "");
  at.PositionKnown = false;  // after the last column: the terminal's wrap state is not known
  EXPECT_EQ(CursorMove(t, at, 3, 10), "\x1b[4;11H");
}

// The background pattern with framed boxes and their shadows over it, as the screens draw.
Screen BoxesOverPattern(const std::vector<std::array<int, 4>>& boxes, int attribute = 15) {
  Screen s;
  kit::ScreenBackground(s);
  for (const auto& b : boxes)
    BoxDrawer(s, {.Top = b[0],
                  .Left = b[1],
                  .Bottom = b[2],
                  .Right = b[3],
                  .Style = 1,
                  .BoxAttribute = attribute,
                  .ShadowAttribute = 112});
  return s;
}

int SgrCount(const std::string& out) {
  int n = 0;
  for (std::size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 1)) {
    std::size_t j = i + 2;
    while (j < out.size() && (std::isdigit(static_cast<unsigned char>(out[j])) || out[j] == ';'))
      ++j;
    n += j < out.size() && out[j] == 'm' ? 1 : 0;
  }
  return n;
}

// A dialog gives way to the keyword menu's boxes: box cells, shadow cells and pattern cells
// interleave on every row, and each attribute is chosen once, not once or twice a row.
TEST(Renderer, BoxesWithShadowsChooseEachAttributeOnce) {
  const TerminalStrings t = AnsiStrings();
  const Screen dialog = BoxesOverPattern({{1, 36, 3, 43}, {4, 1, 9, 9}, {4, 10, 9, 18}});
  const Screen menu = BoxesOverPattern({{1, 10, 3, 22}, {4, 1, 6, 31}, {7, 1, 19, 31}});
  RenderState state;
  VtScreen vt(25, 80);
  vt.Feed(Render(t, state, FrameOf(dialog)));
  const std::string out = Render(t, state, FrameOf(menu));
  vt.Feed(out);
  ExpectShows(vt, t, menu);
  EXPECT_LE(SgrCount(out), 3);  // frame, shadow, pattern
}

TEST(Renderer, BoxScreensReachEveryKindOfTerminal) {
  auto variants = MoveVariants();
  variants.push_back({"8 colours", AnsiStrings(8)});
  variants.push_back({"no colour", AnsiStrings(0)});
  variants.push_back({"line-drawing set", AnsiStrings(256, false)});
  for (const auto& [name, t] : variants) {
    SCOPED_TRACE(name);
    std::mt19937 random(7);
    RenderState state;
    VtScreen vt(25, 80);
    for (int round = 0; round < 40; ++round) {
      std::vector<std::array<int, 4>> boxes;
      for (int k = 1 + static_cast<int>(random() % 4); k > 0; --k) {
        const int top = 1 + static_cast<int>(random() % 20);
        const int left = 1 + static_cast<int>(random() % 70);
        boxes.push_back({top, left, top + 2 + static_cast<int>(random() % 8),
                         left + 2 + static_cast<int>(random() % 30)});
      }
      Screen s = BoxesOverPattern(boxes, static_cast<int>(random() & 0xFF));
      s.MoveCursor(boxes[0][0] + 1, boxes[0][1] + 1);
      s.SetTextAttribute(0x4F);
      s.Write(" Node              -     Yes ");
      vt.Feed(Render(t, state, FrameOf(s)));
      ExpectShows(vt, t, s);
    }
  }
}

TEST(Renderer, A24RowTerminalGetsRowsOneTo24) {
  const TerminalStrings t = AnsiStrings();
  RenderState state;
  VtScreen vt(24, 80);
  const Screen s = Sample();
  const std::string out = Render(t, state, FrameOf(s, 24));
  EXPECT_EQ(out.find("\x1b[25;"), std::string::npos);
  vt.Feed(out);
  ExpectShows(vt, t, s, 24);
}

TEST(Renderer, TheBottomRightCellIsLeftAloneWhereWritingItWouldScroll) {
  TerminalStrings t = AnsiStrings();
  t.LastCellScrolls = true;
  RenderState state;
  Screen s;
  s.PutCell(25, 80, 'X', 0x07);
  s.PutCell(25, 79, 'Y', 0x07);
  const std::string out = Render(t, state, FrameOf(s));
  EXPECT_NE(out.find('Y'), std::string::npos);
  EXPECT_EQ(out.find('X'), std::string::npos);
}

TEST(Renderer, CursorShapes) {
  const struct {
    CursorShape shape;
    DisplayType display;
    CursorLook look;
  } cases[] = {{{6, 7}, DisplayType::kColour, CursorLook::kUnderline},
               {{4, 7}, DisplayType::kColour, CursorLook::kBlock},
               {{0, 7}, DisplayType::kColour, CursorLook::kBlock},
               {{11, 12}, DisplayType::kColour, CursorLook::kHidden},
               {{11, 12}, DisplayType::kFewColours, CursorLook::kUnderline},
               {{9, 12}, DisplayType::kFewColours, CursorLook::kBlock},
               {{32, 0}, DisplayType::kFewColours, CursorLook::kHidden}};
  for (const auto& c : cases)
    EXPECT_EQ(LookFor(c.shape, c.display), c.look) << c.shape.First << "-" << c.shape.Last;

  const TerminalStrings t = AnsiStrings();
  RenderState state;
  Screen s;
  VtScreen vt(25, 80);
  auto show = [&](CursorShape shape) {
    s.SetShape(shape);
    const std::string out = Render(t, state, FrameOf(s));
    vt.Feed(out);
    return out;
  };
  show({6, 7});
  EXPECT_TRUE(vt.cursorVisible());
  EXPECT_EQ(vt.cursorStyle(), 3);
  EXPECT_EQ(show({4, 7}), "\x1b[1 q");
  EXPECT_EQ(show({11, 12}), "\x1b[?25l");
  EXPECT_FALSE(vt.cursorVisible());
  EXPECT_EQ(show({11, 12}), "");
  show({6, 7});
  EXPECT_TRUE(vt.cursorVisible());
  EXPECT_EQ(vt.cursorStyle(), 3);

  // Without DECSCUSR a block is the "very visible" cursor.
  TerminalStrings plain = AnsiStrings();
  plain.CursorStyle = {};
  RenderState other;
  s.SetShape({4, 7});
  const std::string out = Render(plain, other, FrameOf(s));
  EXPECT_NE(out.find(plain.cvvis), std::string::npos);
}

// A field's text redrawn with the cursor hidden: the terminal hides it before the first cell and
// shows it again, in the shape it had, once the cells are written. No cells, no hiding.
TEST(Renderer, CursorHiddenWhileDrawnIsHiddenBeforeTheCells) {
  const TerminalStrings t = AnsiStrings();
  RenderState state;
  Screen s;
  s.MoveCursor(5, 12);
  VtScreen vt(25, 80);
  vt.Feed(Render(t, state, FrameOf(s)));
  ASSERT_TRUE(vt.cursorVisible());

  s.PutCell(5, 13, 'A', 0x4F);
  s.PutCell(5, 14, 'B', 0x4F);
  Frame drawn = FrameOf(s);
  drawn.HiddenWhileDrawn = true;
  const std::string out = Render(t, state, drawn);
  vt.Feed(out);
  const std::size_t hide = out.find(t.civis), cell = out.find('A'), show = out.rfind(t.cnorm);
  ASSERT_NE(hide, std::string::npos) << out;
  ASSERT_NE(show, std::string::npos) << out;
  EXPECT_LT(hide, cell);
  EXPECT_GT(show, out.find('B'));
  EXPECT_TRUE(out.ends_with(t.CursorStyle[3])) << "the underline again";
  EXPECT_TRUE(vt.cursorVisible());
  ExpectShows(vt, t, s);

  EXPECT_EQ(Render(t, state, drawn), "") << "nothing drawn, nothing hidden";
  s.PutCell(5, 15, 'C', 0x4F);
  EXPECT_EQ(Render(t, state, FrameOf(s)).find(t.civis), std::string::npos);

  // One character where the cursor stands (typed at the end of a field in insert mode): the
  // cursor moves on as it would with any typed character; hiding it would only cost bytes.
  s.MoveCursor(5, 16);
  vt.Feed(Render(t, state, FrameOf(s)));
  s.PutCell(5, 16, 'D', 0x4F);
  s.MoveCursor(5, 17);
  Frame typed = FrameOf(s);
  typed.HiddenWhileDrawn = true;
  EXPECT_EQ(Render(t, state, typed), "D");
}

}  // namespace
}  // namespace lumeck::tui

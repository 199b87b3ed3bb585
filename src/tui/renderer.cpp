#include "tui/renderer.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "tui/cp437.h"

namespace lumeck::tui {

namespace {

constexpr int kCols = Screen::kCols;

// The attributes and character set the terminal writes with.
struct Pen {
  Rendition rendition;
  bool known = false;
  bool acsOn = false;
};

// "ESC [ params m" -> params ("0" for none), else nothing.
std::optional<std::string_view> SgrParameters(std::string_view s) {
  if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return std::nullopt;
  const std::string_view params = s.substr(2, s.size() - 3);
  for (char c : params)
    if ((c < '0' || c > '9') && c != ';') return std::nullopt;
  return params.empty() ? std::string_view("0") : params;
}

// Appends attribute strings, joining neighbouring SGR sequences into one.
class SgrWriter {
 public:
  explicit SgrWriter(std::string& out) : out_(out) {}
  void Add(std::string_view s) {
    if (s.empty()) return;
    const auto params = SgrParameters(s);
    if (params && lastSgr_ != std::string::npos) {
      out_.pop_back();  // the 'm' of the previous one
      out_ += ';';
      out_ += *params;
      out_ += 'm';
      return;
    }
    lastSgr_ = params ? out_.size() : std::string::npos;
    out_ += s;
  }

 private:
  std::string& out_;
  std::size_t lastSgr_ = std::string::npos;
};

void SetRendition(const TerminalStrings& t, Pen& pen, const Rendition& want, std::string& out) {
  if (pen.known && pen.rendition == want) return;
  Rendition current = pen.known ? pen.rendition : Rendition{};
  const bool reset = !pen.known || (current.bold && !want.bold) || (current.blink && !want.blink) ||
                     (current.reverse && !want.reverse) ||
                     (current.foreground >= 0 && want.foreground < 0) ||
                     (current.background >= 0 && want.background < 0);
  SgrWriter sgr(out);
  if (reset) {
    if (pen.acsOn) out += t.rmacs;  // sgr0 may or may not leave the line-drawing set
    pen.acsOn = false;
    sgr.Add(t.sgr0);
    current = Rendition{};
  }
  if (want.bold && !current.bold) sgr.Add(t.bold);
  if (want.blink && !current.blink) sgr.Add(t.blink);
  if (want.reverse && !current.reverse) sgr.Add(t.reverse);
  if (want.foreground >= 0 && want.foreground != current.foreground)
    sgr.Add(t.setaf[want.foreground & 15]);
  if (want.background >= 0 && want.background != current.background)
    sgr.Add(t.setab[want.background & 7]);
  pen.rendition = want;
  pen.known = true;
}

void Glyph(const TerminalStrings& t, Pen& pen, std::uint8_t ch, std::string& out) {
  if (t.utf8) {
    if (pen.acsOn) out += t.rmacs;
    pen.acsOn = false;
    out += EncodeUtf8(Cp437ToUnicode(ch));
    return;
  }
  const AsciiGlyph g = Cp437ToAscii(ch);
  const auto acs = static_cast<unsigned char>(g.acs);
  const char mapped = (acs != 0 && acs < t.acs.size() && !t.smacs.empty()) ? t.acs[acs] : 0;
  if (mapped != 0) {
    if (!pen.acsOn) out += t.smacs;
    pen.acsOn = true;
    out += mapped;
  } else {
    if (pen.acsOn) out += t.rmacs;
    pen.acsOn = false;
    out += g.ascii;
  }
}

void EmitCell(const TerminalStrings& t, Pen& pen, const Cell& cell, std::string& out) {
  const Rendition r = RenditionFor(t.colours, cell.attr);
  SetRendition(t, pen, r, out);
  Glyph(t, pen, r.hidden ? ' ' : cell.ch, out);
}

// The cheapest way from where the cursor is to (row, column).
std::string Move(const TerminalStrings& t, const RenderState& s, int row, int column) {
  const bool sameRow = s.positionKnown && s.row == row;
  if (sameRow && s.column == column) return {};
  std::string best = t.cup(row, column);
  if (!sameRow) return best;
  auto consider = [&](std::string candidate) {
    if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
  };
  if (column == 0) consider(t.cr);
  if (column > s.column && t.cuf) consider(t.cuf(column - s.column));
  if (t.hpa) consider(t.hpa(column));
  return best;
}

bool MatchesClearedTerminal(const TerminalStrings& t, const Cell& cell) {
  const Rendition r = RenditionFor(t.colours, cell.attr);
  return r == Rendition{} && Cp437ToUnicode(cell.ch) == U' ';
}

bool OnlyTheCellUnderTheCursorChanges(const RenderState& s, const Screen::Cells& next, int rows) {
  if (!s.valid || !s.positionKnown) return false;
  int changed = -1;
  for (int i = 0; i < rows * kCols; ++i) {
    if (next[i] == s.shown[i]) continue;
    if (changed >= 0) return false;
    changed = i;
  }
  return changed == s.row * kCols + s.column;
}

}  // namespace

CursorLook LookFor(CursorShape shape, DisplayType display) {
  const int lastLine = display == DisplayType::kMonochrome ? 13 : 7;
  const int cellHeight = lastLine + 1;
  if (shape.first < 0 || shape.first > lastLine || shape.last < shape.first)
    return CursorLook::kHidden;
  const int height = std::min(shape.last, lastLine) - shape.first + 1;
  if (shape.first >= cellHeight / 2 && height * 4 <= cellHeight) return CursorLook::kUnderline;
  return CursorLook::kBlock;
}

std::string Render(const TerminalStrings& t, RenderState& state, const Frame& frame) {
  std::string out;
  Pen pen{state.rendition, state.renditionKnown, state.acsOn};
  const bool full = !state.valid;
  if (full) {
    if (pen.acsOn) out += t.rmacs;
    out += t.sgr0;
    out += t.clear;
    pen = Pen{Rendition{}, true, false};
    state.row = state.column = 0;
    state.positionKnown = true;
  }
  const Screen::Cells& next = *frame.cells;
  const int rows = std::min(frame.terminalRows, Screen::kRows);
  // Hidden before the first cell is written, so that it is not seen walking along the cells;
  // one character written where the cursor stands moves it as typing does, unhidden.
  bool hideFirst = frame.hiddenWhileDrawn && !t.civis.empty() &&
                   !(state.lookKnown && state.look == CursorLook::kHidden) &&
                   !OnlyTheCellUnderTheCursorChanges(state, next, rows);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const int i = r * kCols + c;
      if (full ? MatchesClearedTerminal(t, next[i]) : next[i] == state.shown[i]) {
        state.shown[i] = next[i];
        continue;
      }
      if (t.lastCellScrolls && r == frame.terminalRows - 1 && c == frame.terminalColumns - 1)
        continue;
      if (hideFirst) {
        out += t.civis;
        state.look = CursorLook::kHidden;
        state.lookKnown = true;
        hideFirst = false;
      }
      const std::string move = Move(t, state, r, c);
      bool moved = false;
      if (state.positionKnown && state.row == r && c > state.column && !move.empty()) {
        // Rewriting the unchanged cells in between may cost less than moving over them.
        Pen trial = pen;
        std::string rewrite;
        for (int k = state.column; k < c; ++k) EmitCell(t, trial, next[r * kCols + k], rewrite);
        if (rewrite.size() <= move.size()) {
          out += rewrite;
          pen = trial;
          moved = true;
        }
      }
      if (!moved) out += move;
      EmitCell(t, pen, next[i], out);
      state.shown[i] = next[i];
      state.row = r;
      state.column = c + 1;
      state.positionKnown = c + 1 < kCols;  // at the margin the terminal's wrap state decides
    }
  }

  const bool visible = frame.look != CursorLook::kHidden && frame.cursorRow >= 1 &&
                       frame.cursorRow <= rows && frame.cursorColumn >= 1;
  if (visible) {
    const int row = frame.cursorRow - 1;
    const int column = std::min(frame.cursorColumn, kCols) - 1;
    out += Move(t, state, row, column);
    state.row = row;
    state.column = column;
    state.positionKnown = true;
    if (!state.lookKnown || state.look != frame.look) {
      const bool styles = !t.cursorStyle[1].empty();
      if (!state.lookKnown || state.look == CursorLook::kHidden ||
          (!styles && frame.look == CursorLook::kUnderline))
        out += t.cnorm;
      if (styles)
        out += t.cursorStyle[frame.look == CursorLook::kBlock ? 1 : 3];  // blinking, as on a PC
      else if (frame.look == CursorLook::kBlock)
        out += t.cvvis;
    }
  } else if (!state.lookKnown || state.look != CursorLook::kHidden) {
    out += t.civis;
  }
  state.look = visible ? frame.look : CursorLook::kHidden;
  state.lookKnown = true;
  state.valid = true;
  state.rendition = pen.rendition;
  state.renditionKnown = pen.known;
  state.acsOn = pen.acsOn;
  if (frame.ringBell) out += t.bellString;
  return out;
}

}  // namespace lumeck::tui

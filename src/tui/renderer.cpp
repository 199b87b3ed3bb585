#include "tui/renderer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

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

// What every attribute looks like on the terminal, worked out once a frame.
using Looks = std::array<Rendition, 256>;

Looks LooksFor(const TerminalColours& colours) {
  Looks looks;
  for (int a = 0; a < 256; ++a) looks[a] = RenditionFor(colours, static_cast<std::uint8_t>(a));
  return looks;
}

const std::string& Utf8Glyph(std::uint8_t ch) {
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> g;
    for (int c = 0; c < 256; ++c) g[c] = EncodeUtf8(Cp437ToUnicode(static_cast<std::uint8_t>(c)));
    return g;
  }();
  return glyphs[ch];
}

void Glyph(const TerminalStrings& t, Pen& pen, std::uint8_t ch, std::string& out) {
  if (t.utf8) {
    if (pen.acsOn) out += t.rmacs;
    pen.acsOn = false;
    out += Utf8Glyph(ch);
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

void EmitCell(const TerminalStrings& t, const Looks& looks, Pen& pen, const Cell& cell,
              std::string& out) {
  const Rendition& r = looks[cell.attr];
  SetRendition(t, pen, r, out);
  Glyph(t, pen, r.hidden ? ' ' : cell.ch, out);
}

std::string Repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Keeps the shortest non-empty candidate.
void Shortest(std::string& best, std::string candidate) {
  if (!candidate.empty() && (best.empty() || candidate.size() < best.size()))
    best = std::move(candidate);
}

// Up to this many one-step moves in a row are worth trying against the counted form.
constexpr int kMaxSteps = 4;

}  // namespace

std::string CursorMove(const TerminalStrings& t, const RenderState& s, int row, int column) {
  if (s.positionKnown && s.row == row && s.column == column) return {};
  std::string best = t.cup(row, column);
  if (row == 0 && column == 0) Shortest(best, t.home);
  if (!s.positionKnown) return best;

  std::string vertical;
  bool verticalOk = row == s.row;
  if (row != s.row) {
    const int n = std::abs(row - s.row);
    const bool down = row > s.row;
    const std::string& step = down ? t.cud1 : t.cuu1;
    const auto& counted = down ? t.cud : t.cuu;
    if (!step.empty() && n <= kMaxSteps) Shortest(vertical, Repeated(step, n));
    if (counted) Shortest(vertical, counted(n));
    if (t.vpa) Shortest(vertical, t.vpa(row));
    verticalOk = !vertical.empty();
  }
  if (!verticalOk) return best;

  std::string horizontal;
  bool horizontalOk = column == s.column;
  if (column != s.column) {
    const int n = std::abs(column - s.column);
    if (column == 0) Shortest(horizontal, t.cr);
    if (column > s.column && t.cuf) Shortest(horizontal, t.cuf(n));
    if (column < s.column) {
      if (!t.cub1.empty() && n <= kMaxSteps) Shortest(horizontal, Repeated(t.cub1, n));
      if (t.cub) Shortest(horizontal, t.cub(n));
      if (column > 0 && !t.cr.empty() && t.cuf) Shortest(horizontal, t.cr + t.cuf(column));
    }
    if (t.hpa) Shortest(horizontal, t.hpa(column));
    horizontalOk = !horizontal.empty();
  }
  if (horizontalOk && vertical.size() + horizontal.size() < best.size())
    best = vertical + horizontal;
  return best;
}

namespace {

bool MatchesClearedTerminal(const Looks& looks, const Cell& cell) {
  return looks[cell.attr] == Rendition{} && Cp437ToUnicode(cell.ch) == U' ';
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

// Writes cells in a chosen order, reaching each by the cheaper of a cursor move and writing the
// cells in between again.
class Painter {
 public:
  Painter(const TerminalStrings& t, const Looks& looks, const RenderState& state, const Pen& pen,
          const Screen::Cells& next)
      : t_(t), looks_(looks), state_(state), pen_(pen), next_(next) {}

  void Write(int i) {
    if (done_[i]) return;
    const int r = i / kCols, c = i % kCols;
    int from = c;
    if (state_.positionKnown && state_.row == r && state_.column == c) {
      EmitCell(t_, looks_, pen_, next_[i], out_);
    } else {
      std::string viaMove = CursorMove(t_, state_, r, c);
      Pen moved = pen_;
      EmitCell(t_, looks_, moved, next_[i], viaMove);
      if (state_.positionKnown && state_.row == r && c > state_.column) {
        Pen trial = pen_;
        std::string rewrite;
        for (int k = state_.column; k <= c && rewrite.size() <= viaMove.size(); ++k)
          EmitCell(t_, looks_, trial, next_[r * kCols + k], rewrite);
        if (rewrite.size() <= viaMove.size()) {
          viaMove = std::move(rewrite);
          moved = trial;
          from = state_.column;
        }
      }
      out_ += viaMove;
      pen_ = moved;
    }
    for (int k = from; k <= c; ++k) {
      state_.shown[r * kCols + k] = next_[r * kCols + k];
      done_[r * kCols + k] = true;
    }
    state_.row = r;
    state_.column = c + 1;
    state_.positionKnown = c + 1 < kCols;  // at the margin the terminal's wrap state decides
  }

  const std::string& out() const { return out_; }
  const RenderState& state() const { return state_; }
  const Pen& pen() const { return pen_; }

 private:
  const TerminalStrings& t_;
  const Looks& looks_;
  RenderState state_;
  Pen pen_;
  const Screen::Cells& next_;
  std::string out_;
  std::array<bool, Screen::kRows * Screen::kCols> done_{};
};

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

namespace {

// The cells to write, in screen order; cells already as shown are taken as shown. After a clear
// the terminal shows blanks in the default colours.
std::vector<int> CollectChangedCells(const TerminalStrings& t, const Looks& looks,
                                     RenderState& state, const Frame& frame, bool cleared) {
  const Screen::Cells& next = *frame.cells;
  const int rows = std::min(frame.terminalRows, Screen::kRows);
  std::vector<int> pending;
  for (int i = 0; i < rows * kCols; ++i) {
    if (cleared ? MatchesClearedTerminal(looks, next[i]) : next[i] == state.shown[i]) {
      state.shown[i] = next[i];
      continue;
    }
    const int r = i / kCols, c = i % kCols;
    if (t.lastCellScrolls && r == frame.terminalRows - 1 && c == frame.terminalColumns - 1)
      continue;
    pending.push_back(i);
  }
  return pending;
}

// Writes the pending cells row by row or one rendition at a time, whichever is shorter: row by
// row needs no moves between neighbours; one rendition at a time changes colours once per
// rendition. Boxes with shadows over the pattern are cheaper the second way.
void PaintCells(const TerminalStrings& t, const Looks& looks, RenderState& state, Pen& pen,
                const Frame& frame, const std::vector<int>& pending, std::string& out) {
  const Screen::Cells& next = *frame.cells;
  const int rows = std::min(frame.terminalRows, Screen::kRows);
  // Hidden before the first cell is written, so that it is not seen walking along the cells;
  // one character written where the cursor stands moves it as typing does, unhidden.
  if (frame.hiddenWhileDrawn && !pending.empty() && !t.civis.empty() &&
      !(state.lookKnown && state.look == CursorLook::kHidden) &&
      !OnlyTheCellUnderTheCursorChanges(state, next, rows)) {
    out += t.civis;
    state.look = CursorLook::kHidden;
    state.lookKnown = true;
  }

  Painter byRow(t, looks, state, pen, next);
  for (int i : pending) byRow.Write(i);
  const Painter* chosen = &byRow;
  // The changed cells of each rendition, renditions in the order they first come.
  std::vector<Rendition> order;
  std::vector<std::vector<int>> cellsOf;
  std::array<int, 256> groupOf;
  groupOf.fill(-1);
  for (int i : pending) {
    int& group = groupOf[next[i].attr];
    if (group < 0) {
      const Rendition& r = looks[next[i].attr];
      group = static_cast<int>(std::find(order.begin(), order.end(), r) - order.begin());
      if (group == static_cast<int>(order.size())) {
        order.push_back(r);
        cellsOf.emplace_back();
      }
    }
    cellsOf[group].push_back(i);
  }
  std::optional<Painter> byRendition;
  if (order.size() > 1) {
    // The colours the terminal has now go first: they cost nothing to start with.
    const auto current = std::find(order.begin(), order.end(), pen.rendition);
    if (pen.known && current != order.end()) {
      const auto k = current - order.begin();
      std::rotate(cellsOf.begin(), cellsOf.begin() + k, cellsOf.begin() + k + 1);
    }
    byRendition.emplace(t, looks, state, pen, next);
    for (const std::vector<int>& cells : cellsOf)
      for (int i : cells) byRendition->Write(i);
    if (byRendition->out().size() < byRow.out().size()) chosen = &*byRendition;
  }
  out += chosen->out();
  state = chosen->state();
  pen = chosen->pen();
}

// Moves the cursor to its cell and gives it its look, or hides it when it has no cell.
void PlaceCursor(const TerminalStrings& t, RenderState& state, const Frame& frame,
                 std::string& out) {
  const int rows = std::min(frame.terminalRows, Screen::kRows);
  const bool visible = frame.look != CursorLook::kHidden && frame.cursorRow >= 1 &&
                       frame.cursorRow <= rows && frame.cursorColumn >= 1;
  if (visible) {
    const int row = frame.cursorRow - 1;
    const int column = std::min(frame.cursorColumn, kCols) - 1;
    out += CursorMove(t, state, row, column);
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
}

}  // namespace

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
  const Looks looks = LooksFor(t.colours);
  const std::vector<int> pending = CollectChangedCells(t, looks, state, frame, full);
  PaintCells(t, looks, state, pen, frame, pending, out);
  PlaceCursor(t, state, frame, out);
  state.valid = true;
  state.rendition = pen.rendition;
  state.renditionKnown = pen.known;
  state.acsOn = pen.acsOn;
  if (frame.ringBell) out += t.bellString;
  return out;
}

}  // namespace lumeck::tui

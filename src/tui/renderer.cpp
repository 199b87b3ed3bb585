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
  tui::Rendition Rendition;
  bool Known = false;
  bool AcsOn = false;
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
  if (pen.Known && pen.Rendition == want) return;
  Rendition current = pen.Known ? pen.Rendition : Rendition{};
  const bool reset = !pen.Known || (current.Bold && !want.Bold) || (current.Blink && !want.Blink) ||
                     (current.Reverse && !want.Reverse) ||
                     (current.Foreground >= 0 && want.Foreground < 0) ||
                     (current.Background >= 0 && want.Background < 0);
  SgrWriter sgr(out);
  if (reset) {
    if (pen.AcsOn) out += t.rmacs;  // sgr0 may or may not leave the line-drawing set
    pen.AcsOn = false;
    sgr.Add(t.sgr0);
    current = Rendition{};
  }
  if (want.Bold && !current.Bold) sgr.Add(t.bold);
  if (want.Blink && !current.Blink) sgr.Add(t.blink);
  if (want.Reverse && !current.Reverse) sgr.Add(t.reverse);
  if (want.Foreground >= 0 && want.Foreground != current.Foreground)
    sgr.Add(t.setaf[want.Foreground & 15]);
  if (want.Background >= 0 && want.Background != current.Background)
    sgr.Add(t.setab[want.Background & 7]);
  pen.Rendition = want;
  pen.Known = true;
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

// The terminal's character for the code in its line-drawing set, or 0 where it has none.
char AcsFor(const TerminalStrings& t, std::uint8_t ch) {
  const auto acs = static_cast<unsigned char>(Cp437ToAscii(ch).Acs);
  return (acs != 0 && acs < t.Acs.size() && !t.smacs.empty()) ? t.Acs[acs] : 0;
}

void Glyph(const TerminalStrings& t, Pen& pen, std::uint8_t ch, std::string& out) {
  const bool lineDrawing = ThroughLineDrawing(t, ch);
  if (t.Utf8 && !lineDrawing) {
    if (pen.AcsOn) out += t.rmacs;
    pen.AcsOn = false;
    out += Utf8Glyph(ch);
    return;
  }
  if (lineDrawing) {
    if (!pen.AcsOn) out += t.smacs;
    pen.AcsOn = true;
    out += AcsFor(t, ch);
  } else {
    if (pen.AcsOn) out += t.rmacs;
    pen.AcsOn = false;
    out += Cp437ToAscii(ch).Ascii;
  }
}

void EmitCell(const TerminalStrings& t, const Looks& looks, Pen& pen, const Cell& cell,
              std::string& out) {
  const Rendition& r = looks[cell.Attr];
  SetRendition(t, pen, r, out);
  Glyph(t, pen, r.Hidden ? ' ' : cell.Ch, out);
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

bool ThroughLineDrawing(const TerminalStrings& t, std::uint8_t code) {
  if (t.Utf8 && !(t.LineDrawing && IsBoxPieceOrShade(code))) return false;
  return AcsFor(t, code) != 0;
}

Cell DrawnCell(const TerminalStrings& t, Cell cell) {
  if ((cell.Ch != 176 && cell.Ch != 178) || (t.Utf8 && !ThroughLineDrawing(t, cell.Ch)))
    return cell;
  const int foreground = cell.Attr & 0x0F;
  const int background = (cell.Attr >> 4) & 0x07;
  const int larger = cell.Ch == 178 ? foreground : background;
  const int smaller = cell.Ch == 178 ? background : foreground;
  // A cell's background has colours 0 to 7 only.
  if (larger > 7 || Brightness(larger) >= Brightness(smaller)) return cell;
  return Cell{' ', static_cast<std::uint8_t>((cell.Attr & 0x80) | larger << 4 | larger)};
}

std::string CursorMove(const TerminalStrings& t, const RenderState& s, int row, int column) {
  if (s.PositionKnown && s.Row == row && s.Column == column) return {};
  std::string best = t.cup(row, column);
  if (row == 0 && column == 0) Shortest(best, t.home);
  if (!s.PositionKnown) return best;

  std::string vertical;
  bool verticalOk = row == s.Row;
  if (row != s.Row) {
    const int n = std::abs(row - s.Row);
    const bool down = row > s.Row;
    const std::string& step = down ? t.cud1 : t.cuu1;
    const auto& counted = down ? t.cud : t.cuu;
    if (!step.empty() && n <= kMaxSteps) Shortest(vertical, Repeated(step, n));
    if (counted) Shortest(vertical, counted(n));
    if (t.vpa) Shortest(vertical, t.vpa(row));
    verticalOk = !vertical.empty();
  }
  if (!verticalOk) return best;

  std::string horizontal;
  bool horizontalOk = column == s.Column;
  if (column != s.Column) {
    const int n = std::abs(column - s.Column);
    if (column == 0) Shortest(horizontal, t.cr);
    if (column > s.Column && t.cuf) Shortest(horizontal, t.cuf(n));
    if (column < s.Column) {
      if (!t.cub1.empty() && n <= kMaxSteps) Shortest(horizontal, Repeated(t.cub1, n));
      if (t.cub) Shortest(horizontal, t.cub(n));
      // A terminal may step right one column at a time only: then it has no count to go by.
      if (const std::string right = column > 0 && t.cuf ? t.cuf(column) : std::string();
          !t.cr.empty() && !right.empty())
        Shortest(horizontal, t.cr + right);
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
  return looks[cell.Attr] == Rendition{} && Cp437ToUnicode(cell.Ch) == U' ';
}

bool OnlyTheCellUnderTheCursorChanges(const RenderState& s, const Screen::Cells& next, int rows) {
  if (!s.Valid || !s.PositionKnown) return false;
  int changed = -1;
  for (int i = 0; i < rows * kCols; ++i) {
    if (next[i] == s.Shown[i]) continue;
    if (changed >= 0) return false;
    changed = i;
  }
  return changed == s.Row * kCols + s.Column;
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
    if (state_.PositionKnown && state_.Row == r && state_.Column == c) {
      EmitCell(t_, looks_, pen_, next_[i], out_);
    } else {
      std::string viaMove = CursorMove(t_, state_, r, c);
      Pen moved = pen_;
      EmitCell(t_, looks_, moved, next_[i], viaMove);
      if (state_.PositionKnown && state_.Row == r && c > state_.Column) {
        Pen trial = pen_;
        std::string rewrite;
        for (int k = state_.Column; k <= c && rewrite.size() <= viaMove.size(); ++k)
          EmitCell(t_, looks_, trial, next_[r * kCols + k], rewrite);
        if (rewrite.size() <= viaMove.size()) {
          viaMove = std::move(rewrite);
          moved = trial;
          from = state_.Column;
        }
      }
      out_ += viaMove;
      pen_ = moved;
    }
    for (int k = from; k <= c; ++k) {
      state_.Shown[r * kCols + k] = next_[r * kCols + k];
      done_[r * kCols + k] = true;
    }
    state_.Row = r;
    state_.Column = c + 1;
    state_.PositionKnown = c + 1 < kCols;  // at the margin the terminal's wrap state decides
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
  const int lastLine = display == DisplayType::kFewColours ? 13 : 7;
  const int cellHeight = lastLine + 1;
  if (shape.First < 0 || shape.First > lastLine || shape.Last < shape.First)
    return CursorLook::kHidden;
  const int height = std::min(shape.Last, lastLine) - shape.First + 1;
  if (shape.First >= cellHeight / 2 && height * 4 <= cellHeight) return CursorLook::kUnderline;
  return CursorLook::kBlock;
}

namespace {

// The cells to write, in screen order; cells already as shown are taken as shown. After a clear
// the terminal shows blanks in the default colours.
std::vector<int> CollectChangedCells(const TerminalStrings& t, const Looks& looks,
                                     RenderState& state, const Frame& frame, bool cleared) {
  const Screen::Cells& next = *frame.Cells;
  const int rows = std::min(frame.TerminalRows, Screen::kRows);
  std::vector<int> pending;
  for (int i = 0; i < rows * kCols; ++i) {
    if (cleared ? MatchesClearedTerminal(looks, next[i]) : next[i] == state.Shown[i]) {
      state.Shown[i] = next[i];
      continue;
    }
    const int r = i / kCols, c = i % kCols;
    if (t.LastCellScrolls && r == frame.TerminalRows - 1 && c == frame.TerminalColumns - 1)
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
  const Screen::Cells& next = *frame.Cells;
  const int rows = std::min(frame.TerminalRows, Screen::kRows);
  // Hidden before the first cell is written, so that it is not seen walking along the cells;
  // one character written where the cursor stands moves it as typing does, unhidden.
  if (frame.HiddenWhileDrawn && !pending.empty() && !t.civis.empty() &&
      !(state.LookKnown && state.Look == CursorLook::kHidden) &&
      !OnlyTheCellUnderTheCursorChanges(state, next, rows)) {
    out += t.civis;
    state.Look = CursorLook::kHidden;
    state.LookKnown = true;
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
    int& group = groupOf[next[i].Attr];
    if (group < 0) {
      const Rendition& r = looks[next[i].Attr];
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
    const auto current = std::find(order.begin(), order.end(), pen.Rendition);
    if (pen.Known && current != order.end()) {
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
  const int rows = std::min(frame.TerminalRows, Screen::kRows);
  const bool visible = frame.Look != CursorLook::kHidden && frame.CursorRow >= 1 &&
                       frame.CursorRow <= rows && frame.CursorColumn >= 1;
  if (visible) {
    const int row = frame.CursorRow - 1;
    const int column = std::min(frame.CursorColumn, kCols) - 1;
    out += CursorMove(t, state, row, column);
    state.Row = row;
    state.Column = column;
    state.PositionKnown = true;
    if (!state.LookKnown || state.Look != frame.Look) {
      const bool styles = !t.CursorStyle[1].empty();
      if (!state.LookKnown || state.Look == CursorLook::kHidden ||
          (!styles && frame.Look == CursorLook::kUnderline))
        out += t.cnorm;
      if (styles)
        out += t.CursorStyle[frame.Look == CursorLook::kBlock ? 1 : 3];  // blinking, as on a PC
      else if (frame.Look == CursorLook::kBlock)
        out += t.cvvis;
    }
  } else if (!state.LookKnown || state.Look != CursorLook::kHidden) {
    out += t.civis;
  }
  state.Look = visible ? frame.Look : CursorLook::kHidden;
  state.LookKnown = true;
}

}  // namespace

std::string Render(const TerminalStrings& t, RenderState& state, const Frame& given) {
  Screen::Cells drawn;
  std::transform(given.Cells->begin(), given.Cells->end(), drawn.begin(),
                 [&t](const Cell& cell) { return DrawnCell(t, cell); });
  Frame frame = given;
  frame.Cells = &drawn;
  std::string out;
  Pen pen{state.Rendition, state.RenditionKnown, state.AcsOn};
  const bool full = !state.Valid;
  if (full) {
    if (pen.AcsOn) out += t.rmacs;
    out += t.sgr0;
    out += t.clear;
    pen = Pen{Rendition{}, true, false};
    state.Row = state.Column = 0;
    state.PositionKnown = true;
  }
  const Looks looks = LooksFor(t.Colours);
  const std::vector<int> pending = CollectChangedCells(t, looks, state, frame, full);
  PaintCells(t, looks, state, pen, frame, pending, out);
  PlaceCursor(t, state, frame, out);
  state.Valid = true;
  state.Rendition = pen.Rendition;
  state.RenditionKnown = pen.Known;
  state.AcsOn = pen.AcsOn;
  if (frame.RingBell) out += t.BellString;
  return out;
}

}  // namespace lumeck::tui

/*
 * Emulates a terminal, so tests can compare what a byte stream would show with what they expect.
 * Feed runs a state machine over the bytes and hands complete pieces to Print, Control, Escape or
 * Csi, which change the cursor, the current attributes and the active cell buffer. The parser
 * state lives in the object, so a sequence or a UTF-8 character may be split between two Feed
 * calls. Cell and cursor positions count from 0 inside, while sequence parameters count from 1.
 */
#include "vt_screen.h"

#include <algorithm>

#include "tui/cp437.h"

namespace lumeck::test {

namespace {

// DEC special graphics, the VT100 line-drawing set.
char32_t DecGraphic(char32_t ch) {
  // The two strings are paired by index and must stay equally long: 'q' is at index 12 of kFrom,
  // and index 12 of kTo is the horizontal line.
  static constexpr std::u32string_view kFrom = U"`afghjklmnopqrstuvwxyz{|}~";
  static constexpr std::u32string_view kTo = U"◆▒°±␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·";
  const auto pos = kFrom.find(ch);
  return pos == std::u32string_view::npos ? ch : kTo[pos];
}

// Splits on ';' or ':' and marks an omitted number with -1, so "1;;5" gives {1, -1, 5}. The result
// holds at least one element even for empty input, which lets callers read p[0] unchecked.
std::vector<int> Numbers(std::string_view s) {
  std::vector<int> out(1, -1);
  for (char c : s) {
    if (c == ';' || c == ':') {
      out.push_back(-1);
    } else if (c >= '0' && c <= '9') {
      // The max turns the -1 marker into 0 before the first digit is added: "12" goes from -1 to 1
      // to 12.
      out.back() = std::max(out.back(), 0) * 10 + (c - '0');
    }
  }
  return out;
}

// An explicit 0 takes the fallback just like an omitted number, so a move by 0 counts as a move by
// 1.
int Param(const std::vector<int>& p, std::size_t i, int fallback) {
  return i < p.size() && p[i] > 0 ? p[i] : fallback;
}

}  // namespace

VtScreen::VtScreen(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      primary_(rows * columns),
      alternate_(rows * columns),
      active_(&primary_),
      bottom_(rows - 1) {}

const VtCell& VtScreen::At(int row, int column) const {
  return (*active_)[row * columns_ + column];
}

std::string VtScreen::RowText(int row) const {
  std::string out;
  for (int c = 0; c < columns_; ++c) out += tui::EncodeUtf8(At(row, c).ch);
  return out;
}

// Compares only the indexes both buffers have; a difference in size adds nothing to the count.
int VtScreen::ChangedCells(const std::vector<VtCell>& a, const std::vector<VtCell>& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] == b[i] ? 0 : 1;
  return n;
}

VtCell VtScreen::Blank() const {
  VtCell cell;
  cell.attr.background = attr_.background;  // erasing takes the current background
  return cell;
}

void VtScreen::Feed(std::string_view bytes) {
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    switch (state_) {
      case State::kGround:
        if (utf8Need_ > 0 && (b & 0xC0) == 0x80) {
          utf8_ += static_cast<char>(b);
          if (--utf8Need_ == 0) {
            // The mask strips the length bits from the lead byte: 0x1F for two bytes, 0x0F for
            // three, 0x07 for four. C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
            char32_t cp = static_cast<unsigned char>(utf8_[0]) & (0x3F >> (utf8_.size() - 1));
            for (std::size_t i = 1; i < utf8_.size(); ++i)
              cp = (cp << 6) | (static_cast<unsigned char>(utf8_[i]) & 0x3F);
            Print(cp);
          }
          continue;
        }
        // A byte that doesn't continue the character drops the partial one and is then handled on
        // its own. A continuation byte with no lead before it prints nothing.
        utf8Need_ = 0;
        if (b == 0x1B) {
          state_ = State::kEscape;
          intermediate_ = 0;
        } else if (b < 0x20 || b == 0x7F) {
          Control(b);
        } else if (b < 0x80) {
          Print(b);
        } else if (b >= 0xC0) {
          utf8_ = std::string(1, static_cast<char>(b));
          utf8Need_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        }
        break;
      case State::kEscape:
      case State::kEscapeIntermediate:
        // '[' and ']' open a longer sequence only straight after ESC. Once an intermediate has
        // come, as in ESC ( 0, the next byte outside 0x20 to 0x2F is the final one.
        if (b == '[' && state_ == State::kEscape) {
          state_ = State::kCsi;
          sequence_.clear();
        } else if (b == ']' && state_ == State::kEscape) {
          state_ = State::kOsc;
        } else if (b >= 0x20 && b <= 0x2F) {
          intermediate_ = static_cast<char>(b);
          state_ = State::kEscapeIntermediate;
        } else {
          Escape(static_cast<char>(b), intermediate_);
          state_ = State::kGround;
        }
        break;
      case State::kCsi:
        if (b >= 0x40 && b <= 0x7E) {
          state_ = State::kGround;
          // Split parameters from intermediates (such as the blank of DECSCUSR).
          char intermediate = 0;
          std::string params;
          for (char c : sequence_)
            if (c >= 0x20 && c <= 0x2F)
              intermediate = c;
            else
              params += c;
          Csi(params, intermediate, static_cast<char>(b));
        } else {
          sequence_ += static_cast<char>(b);
        }
        break;
      case State::kOsc:
        // BEL ends the string at once. ESC ends it together with the byte that follows, normally a
        // backslash, which is swallowed so it isn't printed. The text itself is discarded.
        if (b == 0x07) state_ = State::kGround;
        if (b == 0x1B) state_ = State::kOscEscape;
        break;
      case State::kOscEscape:
        state_ = State::kGround;
        break;
    }
  }
}

void VtScreen::Print(char32_t ch) {
  // Only ASCII codes are translated, so characters decoded from UTF-8 keep their meaning while the
  // graphics set is selected.
  if ((shifted_ ? g1Graphics_ : g0Graphics_) && ch < 0x80) ch = DecGraphic(ch);
  // Filling the last column only marks the wrap as pending; the next character carries it out.
  // This is why the bottom right cell can be written without scrolling until something more is
  // printed.
  if (wrapPending_) {
    wrapPending_ = false;
    column_ = 0;
    LineFeed();
  }
  CellAt(row_, column_) = VtCell{ch, attr_};
  last_ = ch;
  if (column_ == columns_ - 1)
    wrapPending_ = true;
  else
    ++column_;
}

void VtScreen::Control(unsigned char c) {
  switch (c) {
    case '\b':
      wrapPending_ = false;
      if (column_ > 0) --column_;
      break;
    case '\t':
      // Tab stops lie every 8 columns: from column 10 the cursor goes to 16, and from 77 it stops
      // at 79 on an 80-column screen.
      column_ = std::min(columns_ - 1, (column_ / 8 + 1) * 8);
      break;
    case '\n':
    case '\v':
    case '\f':
      LineFeed();
      break;
    case '\r':
      wrapPending_ = false;
      column_ = 0;
      break;
    case 0x0E:
      shifted_ = true;
      break;
    case 0x0F:
      shifted_ = false;
      break;
    default:
      break;
  }
}

// Keeps the column. Scrolling happens only on the bottom margin; on the last row below the scroll
// region the cursor stays put.
void VtScreen::LineFeed() {
  wrapPending_ = false;
  if (row_ == bottom_)
    ScrollUp(top_, bottom_, 1);
  else if (row_ < rows_ - 1)
    ++row_;
}

void VtScreen::ScrollUp(int top, int bottom, int count) {
  for (int k = 0; k < count; ++k) {
    // Copies from the top downwards so each source row is read before it is overwritten;
    // ScrollDown goes the other way for the same reason.
    for (int r = top; r < bottom; ++r)
      for (int c = 0; c < columns_; ++c) CellAt(r, c) = CellAt(r + 1, c);
    for (int c = 0; c < columns_; ++c) CellAt(bottom, c) = Blank();
  }
}

void VtScreen::ScrollDown(int top, int bottom, int count) {
  for (int k = 0; k < count; ++k) {
    for (int r = bottom; r > top; --r)
      for (int c = 0; c < columns_; ++c) CellAt(r, c) = CellAt(r - 1, c);
    for (int c = 0; c < columns_; ++c) CellAt(top, c) = Blank();
  }
}

// Takes a half-open range of indexes into the whole buffer, row after row, clipped to the screen.
void VtScreen::Erase(int from, int to) {
  for (int i = std::max(from, 0); i < std::min(to, rows_ * columns_); ++i) (*active_)[i] = Blank();
}

void VtScreen::Escape(char final, char intermediate) {
  if (intermediate == '(') {
    // '0' selects the graphics set; any other final, such as 'B', goes back to plain characters.
    g0Graphics_ = final == '0';
    return;
  }
  if (intermediate == ')') {
    g1Graphics_ = final == '0';
    return;
  }
  if (intermediate != 0) return;
  switch (final) {
    case '7':
      savedRow_ = row_;
      savedColumn_ = column_;
      break;
    case '8':
      row_ = savedRow_;
      column_ = savedColumn_;
      break;
    case 'D':
      LineFeed();
      break;
    case 'E':
      column_ = 0;
      LineFeed();
      break;
    // Moves up, or scrolls the region down when the cursor is on its top margin, the mirror of
    // LineFeed.
    case 'M':
      if (row_ == top_)
        ScrollDown(top_, bottom_, 1);
      else if (row_ > 0)
        --row_;
      break;
    case 'c':
      *this = VtScreen(rows_, columns_);
      break;
    default:
      break;  // keypad modes and the like change nothing on the screen
  }
}

void VtScreen::Csi(std::string_view params, char intermediate, char final) {
  // The private marker decides whether 'm', 'h' and 'l' below apply, since the same final letter
  // means something else with it.
  const bool priv = !params.empty() && (params[0] == '?' || params[0] == '>' || params[0] == '<');
  const std::vector<int> p = Numbers(priv ? params.substr(1) : params);
  const int n = Param(p, 0, 1);
  if (intermediate == ' ' && final == 'q') {
    cursorStyle_ = std::max(p[0], 0);
    return;
  }
  if (intermediate != 0) return;
  // Repeat keeps the pending wrap because its Print calls must wrap as typed characters do.
  if (final != 'b') wrapPending_ = false;
  switch (final) {
    case 'A':
      row_ = std::max(row_ - n, 0);
      break;
    case 'B':
      row_ = std::min(row_ + n, rows_ - 1);
      break;
    case 'C':
      column_ = std::min(column_ + n, columns_ - 1);
      break;
    case 'D':
      column_ = std::max(column_ - n, 0);
      break;
    case 'E':
      row_ = std::min(row_ + n, rows_ - 1);
      column_ = 0;
      break;
    case 'F':
      row_ = std::max(row_ - n, 0);
      column_ = 0;
      break;
    case 'G':
    case '`':
      column_ = std::min(n, columns_) - 1;
      break;
    case 'd':
      row_ = std::min(n, rows_) - 1;
      break;
    case 'H':
    case 'f':
      // Missing coordinates mean 1 and large ones are clamped: "4;11" lands on row 3, column 10,
      // and no parameters at all on 0, 0.
      row_ = std::min(Param(p, 0, 1), rows_) - 1;
      column_ = std::min(Param(p, 1, 1), columns_) - 1;
      break;
    case 'J': {
      const int here = row_ * columns_ + column_;
      const int mode = std::max(p[0], 0);
      if (mode == 0) Erase(here, rows_ * columns_);
      // The + 1 takes in the cursor's own cell, as the end of the range is exclusive.
      if (mode == 1) Erase(0, here + 1);
      if (mode >= 2) Erase(0, rows_ * columns_);
      break;
    }
    case 'K': {
      const int start = row_ * columns_;
      const int mode = std::max(p[0], 0);
      if (mode == 0) Erase(start + column_, start + columns_);
      if (mode == 1) Erase(start, start + column_ + 1);
      if (mode == 2) Erase(start, start + columns_);
      break;
    }
    case 'X':
      Erase(row_ * columns_ + column_, row_ * columns_ + std::min(column_ + n, columns_));
      break;
    case '@':
      // Runs from the right so cells are read before they are overwritten. With n = 2 and the
      // cursor on column 5, column 7 takes the cell from 5, and columns 5 and 6 become blank.
      // Deleting, below, runs from the left.
      for (int c = columns_ - 1; c >= column_; --c)
        CellAt(row_, c) = c - n >= column_ ? CellAt(row_, c - n) : Blank();
      break;
    case 'P':
      for (int c = column_; c < columns_; ++c)
        CellAt(row_, c) = c + n < columns_ ? CellAt(row_, c + n) : Blank();
      break;
    case 'L':
      // The cursor's row acts as the top of the scrolled area, so rows above it stay; outside the
      // scroll region nothing happens.
      if (row_ >= top_ && row_ <= bottom_) ScrollDown(row_, bottom_, n);
      break;
    case 'M':
      if (row_ >= top_ && row_ <= bottom_) ScrollUp(row_, bottom_, n);
      break;
    case 'S':
      ScrollUp(top_, bottom_, n);
      break;
    case 'T':
      ScrollDown(top_, bottom_, n);
      break;
    case 'r':
      // Without parameters the region is the whole screen. Setting it also sends the cursor home.
      top_ = Param(p, 0, 1) - 1;
      bottom_ = std::min(Param(p, 1, rows_), rows_) - 1;
      row_ = column_ = 0;
      break;
    case 'b':
      for (int k = 0; k < n; ++k) Print(last_);
      break;
    case 'm':
      if (!priv) Sgr(p);
      break;
    case 's':
      savedRow_ = row_;
      savedColumn_ = column_;
      break;
    case 'u':
      row_ = savedRow_;
      column_ = savedColumn_;
      break;
    case 'h':
    case 'l': {
      if (!priv) break;
      const bool set = final == 'h';
      for (int mode : p) {
        if (mode == 25) cursorVisible_ = set;
        if (mode == 9 || mode == 1000 || mode == 1002 || mode == 1003) {
          if (set)
            mouseModes_.insert(mode);
          else
            mouseModes_.erase(mode);
        }
        if (mode == 1006) sgrMouse_ = set;
        if (mode == 1049 || mode == 1047 || mode == 47) {
          // Checking the active buffer makes a repeated switch harmless: entering twice would
          // otherwise overwrite the saved cursor position. The erase comes after the switch, so it
          // clears the alternate buffer and the primary one keeps its contents.
          if (set && active_ == &primary_) {
            savedRow_ = row_;
            savedColumn_ = column_;
            active_ = &alternate_;
            Erase(0, rows_ * columns_);
          } else if (!set && active_ == &alternate_) {
            active_ = &primary_;
            row_ = savedRow_;
            column_ = savedColumn_;
          }
        }
      }
      break;
    }
    default:
      break;
  }
}

// Applies the codes from left to right on top of the current attributes. An empty list arrives as
// {-1}, which counts as 0 and resets everything.
void VtScreen::Sgr(const std::vector<int>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int v = std::max(p[i], 0);
    // Moves i past the colour's own numbers; otherwise the 5 and 4 of "38;5;4" would be read as
    // blink and underline. An incomplete colour is left unset.
    auto extended = [&](int& colour) {
      if (i + 2 < p.size() && p[i + 1] == 5) {
        colour = p[i + 2];
        i += 2;
      } else if (i + 4 < p.size() && p[i + 1] == 2) {
        // Direct colours start at 1000 to keep them apart from palette numbers: 0, 0, 255 becomes
        // 1255.
        colour = 1000 + (p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4]);
        i += 4;
      }
    };
    // Colours are stored as palette numbers, with -1 for the terminal's default. The bright codes
    // follow the first eight, so 91 is stored as 9.
    if (v == 0)
      attr_ = VtAttr{};
    else if (v == 1)
      attr_.bold = true;
    else if (v == 2)
      attr_.dim = true;
    else if (v == 3)
      attr_.italic = true;
    else if (v == 4)
      attr_.underline = true;
    else if (v == 5)
      attr_.blink = true;
    else if (v == 7)
      attr_.reverse = true;
    else if (v == 8)
      attr_.invisible = true;
    else if (v == 22)
      attr_.bold = attr_.dim = false;
    else if (v == 23)
      attr_.italic = false;
    else if (v == 24)
      attr_.underline = false;
    else if (v == 25)
      attr_.blink = false;
    else if (v == 27)
      attr_.reverse = false;
    else if (v == 28)
      attr_.invisible = false;
    else if (v >= 30 && v <= 37)
      attr_.foreground = v - 30;
    else if (v == 38)
      extended(attr_.foreground);
    else if (v == 39)
      attr_.foreground = -1;
    else if (v >= 40 && v <= 47)
      attr_.background = v - 40;
    else if (v == 48)
      extended(attr_.background);
    else if (v == 49)
      attr_.background = -1;
    else if (v >= 90 && v <= 97)
      attr_.foreground = v - 90 + 8;
    else if (v >= 100 && v <= 107)
      attr_.background = v - 100 + 8;
  }
}

}  // namespace lumeck::test

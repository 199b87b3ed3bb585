#pragma once
// A small terminal emulator (xterm/ECMA-48 subset) that turns output bytes back into cells: it
// checks what the renderer sends in unit tests and counts changed cells in the benchmark.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lumeck::test {

struct VtAttr {
  int foreground = -1;  // colour number, -1 default
  int background = -1;
  bool bold = false, dim = false, italic = false, underline = false, blink = false, reverse = false,
       invisible = false;
  bool operator==(const VtAttr&) const = default;
};

struct VtCell {
  char32_t ch = U' ';
  VtAttr attr;
  bool operator==(const VtCell&) const = default;
};

class VtScreen {
 public:
  VtScreen(int rows, int columns);

  void Feed(std::string_view bytes);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const VtCell& At(int row, int column) const;  // 0-based
  // Row `row` as UTF-8 text.
  std::string RowText(int row) const;
  const std::vector<VtCell>& cells() const { return *active_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  bool cursorVisible() const { return cursorVisible_; }
  int cursorStyle() const { return cursorStyle_; }  // last DECSCUSR parameter, -1 none
  bool alternateScreen() const { return active_ == &alternate_; }
  // Mouse reporting asked for (modes 9, 1000, 1002, 1003), and its SGR form (1006).
  bool mouseReporting() const { return !mouseModes_.empty(); }
  bool sgrMouse() const { return sgrMouse_; }

  // Cells that differ between two snapshots of the same size.
  static int ChangedCells(const std::vector<VtCell>& a, const std::vector<VtCell>& b);

 private:
  void Print(char32_t ch);
  void Control(unsigned char c);
  void Escape(char final, char intermediate);
  void Csi(std::string_view params, char intermediate, char final);
  void Sgr(const std::vector<int>& p);
  void LineFeed();
  void ScrollUp(int top, int bottom, int count);
  void ScrollDown(int top, int bottom, int count);
  void Erase(int from, int to);  // cell indices, half-open
  VtCell& CellAt(int row, int column) { return (*active_)[row * columns_ + column]; }
  VtCell Blank() const;

  int rows_, columns_;
  std::vector<VtCell> primary_, alternate_;
  std::vector<VtCell>* active_;
  int row_ = 0, column_ = 0;
  bool wrapPending_ = false;
  int top_ = 0, bottom_;
  VtAttr attr_;
  bool g0Graphics_ = false, g1Graphics_ = false, shifted_ = false;
  bool cursorVisible_ = true;
  int cursorStyle_ = -1;
  std::set<int> mouseModes_;
  bool sgrMouse_ = false;
  int savedRow_ = 0, savedColumn_ = 0;
  char32_t last_ = U' ';

  enum class State { kGround, kEscape, kEscapeIntermediate, kCsi, kOsc, kOscEscape };
  State state_ = State::kGround;
  std::string sequence_;
  char intermediate_ = 0;
  std::string utf8_;
  int utf8Need_ = 0;
};

}  // namespace lumeck::test

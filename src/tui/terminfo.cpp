// terminfo through ncursesw, for its database alone: the screen is presented by our renderer and
// keys are decoded from raw bytes, so nothing of curses' own screen handling is used.
#include "tui/terminfo.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>
#include <functional>
#include <string_view>

#include "tui/terminal_error.h"

// term.h names every capability with a macro; these two would clash with ordinary words.
#undef columns
#undef lines

namespace lumeck::tui {

namespace {

// terminfo padding ("$<5>") is for real serial lines; nothing here waits for it.
std::string StripPadding(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
      const std::size_t end = s.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

const char* RawCap(const char* name) {
  char* s = ::tigetstr(const_cast<char*>(name));
  // tigetstr answers (char*)-1 for a name that is not a string capability.
  return (s == nullptr || s == reinterpret_cast<char*>(-1)) ? nullptr : s;  // NOLINT
}

std::string Cap(const char* name) {
  const char* s = RawCap(name);
  return s ? StripPadding(s) : std::string();
}

// A parameterised capability (the string itself, from RawCap) filled in.
std::string Param(const char* capability, int a, int b = 0) {
  if (!capability) return {};
  const char* out = ::tiparm(capability, a, b);
  return out ? StripPadding(out) : std::string();
}

int Number(const char* name) { return ::tigetnum(const_cast<char*>(name)); }
bool Flag(const char* name) { return ::tigetflag(const_cast<char*>(name)) > 0; }

}  // namespace

Terminfo::Terminfo(int fd) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw TerminalError("TERM is not set");
  name_ = term;
  int status = 0;
  if (::setupterm(nullptr, fd, &status) != OK)
    throw TerminalError("unknown terminal type \"" + name_ + "\"");
  if (!RawCap("cup") || Flag("hc")) {
    ::del_curterm(cur_term);
    throw TerminalError("terminal \"" + name_ + "\" cannot address the cursor");
  }
}

Terminfo::~Terminfo() { ::del_curterm(cur_term); }

TerminalStrings Terminfo::Strings(bool utf8) const {
  TerminalStrings t;
  t.Utf8 = utf8;
  const int colours = Number("colors");
  const bool hasColour = colours >= 8 && RawCap("setaf") && RawCap("setab");
  t.Colours = {hasColour ? colours : 0, RawCap("bold") != nullptr, RawCap("rev") != nullptr,
               RawCap("blink") != nullptr};
  const char* cup = RawCap("cup");
  t.cup = [cup](int row, int column) { return Param(cup, row, column); };
  if (const char* hpa = RawCap("hpa")) t.hpa = [hpa](int column) { return Param(hpa, column); };
  if (const char* vpa = RawCap("vpa")) t.vpa = [vpa](int row) { return Param(vpa, row); };
  const char* cuf1 = RawCap("cuf1");
  const char* cuf = RawCap("cuf");
  if (cuf1 || cuf)
    t.cuf = [cuf1, cuf](int n) {
      return n == 1 && cuf1 ? StripPadding(cuf1) : cuf ? Param(cuf, n) : std::string();
    };
  const struct {
    const char* name;
    std::function<std::string(int)>& move;
  } counted[] = {{"cub", t.cub}, {"cud", t.cud}, {"cuu", t.cuu}};
  for (const auto& m : counted)
    if (const char* cap = RawCap(m.name)) m.move = [cap](int n) { return Param(cap, n); };
  t.cud1 = Cap("cud1");
  t.cuu1 = Cap("cuu1");
  t.cub1 = Cap("cub1");
  t.home = Cap("home");
  t.cr = Cap("cr");
  t.clear = Cap("clear");
  t.sgr0 = Cap("sgr0");
  t.bold = Cap("bold");
  t.blink = Cap("blink");
  t.reverse = Cap("rev");
  t.smacs = Cap("smacs");
  t.rmacs = Cap("rmacs");
  t.civis = Cap("civis");
  t.cnorm = Cap("cnorm");
  t.cvvis = Cap("cvvis");
  t.BellString = RawCap("bel") ? Cap("bel") : RawCap("flash") ? Cap("flash") : "\a";
  if (hasColour) {
    for (int i = 0; i < 16 && i < colours; ++i) t.setaf[i] = Param(RawCap("setaf"), i);
    for (int i = 0; i < 8; ++i) t.setab[i] = Param(RawCap("setab"), i);
  }
  if (RawCap("Ss"))
    for (int i = 0; i < 7; ++i) t.CursorStyle[i] = Param(RawCap("Ss"), i);
  t.Acs.assign(128, '\0');
  const std::string acsc = Cap("acsc");
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
    if (static_cast<unsigned char>(acsc[i]) < 128)
      t.Acs[static_cast<unsigned char>(acsc[i])] = acsc[i + 1];
  t.LastCellScrolls = Flag("am") && !Flag("xenl");
  return t;
}

void Terminfo::AddKeys(KeyDecoder& decoder) const {
  const struct {
    const char* name;
    KeyCode key;
  } keys[] = {{"kcuu1", key::kUp},        {"kcud1", key::kDown},     {"kcub1", key::kLeft},
              {"kcuf1", key::kRight},     {"khome", key::kHome},     {"kend", key::kEnd},
              {"kpp", key::kPgUp},        {"knp", key::kPgDn},       {"kich1", key::kIns},
              {"kdch1", key::kDel},       {"kcbt", key::kShiftTab},  {"kent", key::kEnter},
              {"kHOM5", key::kCtrlHome},  {"kEND5", key::kCtrlEnd},  {"kLFT5", key::kCtrlLeft},
              {"kRIT5", key::kCtrlRight}, {"kUP5", key::kCtrlUp},    {"kDN5", key::kCtrlDown},
              {"kPRV5", key::kCtrlPgUp},  {"kNXT5", key::kCtrlPgDn}, {"kIC5", key::kCtrlIns},
              {"kDC5", key::kCtrlDel}};
  for (const auto& k : keys)
    if (const char* s = RawCap(k.name)) decoder.AddSequence(s, k.key);
  // ncurses numbers the modified function keys on: 13-24 Shift, 25-36 Ctrl, 49-60 Alt.
  for (int n = 1; n <= 10; ++n) {
    const struct {
      int offset;
      KeyCode key;
    } groups[] = {{0, key::F(n)}, {12, key::ShiftF(n)}, {24, key::CtrlF(n)}, {48, key::AltF(n)}};
    for (const auto& g : groups) {
      const std::string name = "kf" + std::to_string(n + g.offset);
      if (const char* s = RawCap(name.c_str())) decoder.AddSequence(s, g.key);
    }
  }
}

int Terminfo::EraseByte(int ttyErase) const {
  if (ttyErase == 8 || ttyErase == 127) return ttyErase;
  const char* kbs = RawCap("kbs");
  return (kbs && kbs[0] == 8 && kbs[1] == 0) ? 8 : 127;
}

bool Terminfo::HasMouseKey() const { return RawCap("kmous") != nullptr; }

std::string Terminfo::InitString() const { return Cap("smcup") + Cap("enacs") + Cap("smkx"); }

std::string Terminfo::ResetString() const {
  std::string reset = Cap("rmacs") + Cap("sgr0") + Cap("cnorm");
  // The terminal's own cursor style: Se where the entry has it (xterm takes Ss 0 for a blinking
  // block, which a steady cursor is not), else Ss 0.
  reset += RawCap("Se") ? Cap("Se") : RawCap("Ss") ? Param(RawCap("Ss"), 0) : std::string();
  reset += Cap("rmkx");
  // Without an alternate screen (the Linux console) the screen is cleared on the way out.
  reset += RawCap("rmcup") ? Cap("rmcup") : Cap("sgr0") + Cap("clear");
  return reset;
}

std::string Terminfo::FullScrollRegion(int rows) const { return Param(RawCap("csr"), 0, rows - 1); }

int Terminfo::Lines() const { return Number("lines"); }
int Terminfo::Columns() const { return Number("cols"); }

}  // namespace lumeck::tui

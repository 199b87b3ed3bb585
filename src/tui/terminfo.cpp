// terminfo through ncursesw, for its database alone: the screen is presented by our renderer and
// keys are decoded from raw bytes, so nothing of curses' own screen handling is used.
#include "tui/terminfo.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>
#include <cstring>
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
      // The search begins at the '$', so in "a$<5>b" it finds the '>' at 4; the loop's own ++i
      // then steps past it and the result is "ab". A "$<" that no '>' follows is copied as it
      // stands.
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

// The pointer leads into the loaded entry and is good only until del_curterm. Padding is still in
// the string.
const char* RawCap(const char* name) {
  char* s = ::tigetstr(const_cast<char*>(name));
  // tigetstr answers (char*)-1 for a name that is not a string capability.
  return (s == nullptr || s == reinterpret_cast<char*>(-1)) ? nullptr : s;  // NOLINT
}

std::string Cap(const char* name) {
  const char* s = RawCap(name);
  return s ? StripPadding(s) : std::string();
}

// A parameterised capability that can be filled in with `count` numbers; nullptr when the entry
// has none or one that cannot (tiparm would take a number for a string's address).
const char* NumberCap(const char* name, int count) {
  const char* s = RawCap(name);
  return (s != nullptr && TakesNumbers(s, count)) ? s : nullptr;
}

// A parameterised capability (the string itself, from NumberCap) filled in.
std::string Param(const char* capability, int a, int b = 0) {
  // An absent capability gives an empty string, so callers can pass RawCap's answer straight in,
  // as FullScrollRegion does with csr.
  if (!capability) return {};
  const char* out = ::tiparm(capability, a, b);
  return out ? StripPadding(out) : std::string();
}

// tigetnum answers -1 for an absent number and -2 for a name that is no number, so only a result
// above zero is a usable count.
int Number(const char* name) { return ::tigetnum(const_cast<char*>(name)); }
bool Flag(const char* name) { return ::tigetflag(const_cast<char*>(name)) > 0; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The end of the printf-style format at `at` (just after its %): [:]flags width[.precision]
// and one of d o x X. npos for anything else, %s among it.
std::size_t FormatEnd(std::string_view s, std::size_t at) {
  if (at < s.size() && s[at] == ':') ++at;
  while (at < s.size() && s[at] != '\0' && std::strchr("-+# ", s[at]) != nullptr) ++at;
  while (at < s.size() && IsDigit(s[at])) ++at;
  if (at < s.size() && s[at] == '.')
    for (++at; at < s.size() && IsDigit(s[at]);) ++at;
  if (at < s.size() && s[at] != '\0' && std::strchr("doxX", s[at]) != nullptr) return at;
  return std::string_view::npos;
}

}  // namespace

bool TakesNumbers(std::string_view s, int count) {
  for (std::size_t at = 0; at < s.size(); ++at) {
    if (s[at] != '%') continue;
    if (++at >= s.size()) return false;
    const char op = s[at];
    if (op != '\0' && std::strchr("%c+-*/m&|^=><AO!~i?te;", op) != nullptr) continue;
    if (op == 'p') {
      if (++at >= s.size() || !IsDigit(s[at]) || s[at] == '0' || s[at] - '0' > count) return false;
    } else if (op == 'P' || op == 'g') {
      if (++at >= s.size() || !IsLetter(s[at])) return false;
    } else if (op == '\'') {
      if (at + 2 >= s.size() || s[at + 2] != '\'') return false;
      at += 2;
    } else if (op == '{') {
      std::size_t end = at + 1;
      while (end < s.size() && IsDigit(s[end])) ++end;
      if (end == at + 1 || end >= s.size() || s[end] != '}') return false;
      at = end;
    } else if ((at = FormatEnd(s, at)) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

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
  if (!NumberCap("cup", 2)) {
    ::del_curterm(cur_term);
    throw TerminalError("terminal \"" + name_ +
                        "\" cannot address the cursor: its cup cannot be used");
  }
}

Terminfo::~Terminfo() { ::del_curterm(cur_term); }

TerminalStrings Terminfo::Strings(bool utf8) const {
  TerminalStrings t;
  t.Utf8 = utf8;
  const int colours = Number("colors");
  const char* setaf = NumberCap("setaf", 1);
  const char* setab = NumberCap("setab", 1);
  const bool hasColour = colours >= 8 && setaf && setab;
  t.Colours = {hasColour ? colours : 0, RawCap("bold") != nullptr, RawCap("rev") != nullptr,
               RawCap("blink") != nullptr};
  const char* cup = NumberCap("cup", 2);
  t.cup = [cup](int row, int column) { return Param(cup, row, column); };
  if (const char* hpa = NumberCap("hpa", 1))
    t.hpa = [hpa](int column) { return Param(hpa, column); };
  if (const char* vpa = NumberCap("vpa", 1)) t.vpa = [vpa](int row) { return Param(vpa, row); };
  const char* cuf1 = RawCap("cuf1");
  const char* cuf = NumberCap("cuf", 1);
  if (cuf1 || cuf)
    t.cuf = [cuf1, cuf](int n) {
      return n == 1 && cuf1 ? StripPadding(cuf1) : cuf ? Param(cuf, n) : std::string();
    };
  const struct {
    const char* name;
    std::function<std::string(int)>& move;
  } counted[] = {{"cub", t.cub}, {"cud", t.cud}, {"cuu", t.cuu}};
  for (const auto& m : counted)
    if (const char* cap = NumberCap(m.name, 1)) m.move = [cap](int n) { return Param(cap, n); };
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
    for (int i = 0; i < 16 && i < colours; ++i) t.setaf[i] = Param(setaf, i);
    for (int i = 0; i < 8; ++i) t.setab[i] = Param(setab, i);
  }
  if (const char* ss = NumberCap("Ss", 1))
    for (int i = 0; i < 7; ++i) t.CursorStyle[i] = Param(ss, i);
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
      // For n = 3 the names are kf3, kf15, kf27 and kf51. Since n stops at 10, kf11 and kf12 are
      // not asked for.
      const std::string name = "kf" + std::to_string(n + g.offset);
      if (const char* s = RawCap(name.c_str())) decoder.AddSequence(s, g.key);
    }
  }
}

int Terminfo::EraseByte(int ttyErase) const {
  if (ttyErase == 8 || ttyErase == 127) return ttyErase;
  const char* kbs = RawCap("kbs");
  // kbs has to be the single byte 8; a longer string that begins with 8 gives 127, as does an
  // absent one.
  return (kbs && kbs[0] == 8 && kbs[1] == 0) ? 8 : 127;
}

bool Terminfo::HasMouseKey() const { return RawCap("kmous") != nullptr; }

std::string Terminfo::InitString() const { return Cap("smcup") + Cap("enacs") + Cap("smkx"); }

std::string Terminfo::ResetString() const {
  std::string reset = Cap("rmacs") + Cap("sgr0") + Cap("cnorm");
  // The terminal's own cursor style: Se where the entry has it (xterm takes Ss 0 for a blinking
  // block, which a steady cursor is not), else Ss 0.
  const char* ss = NumberCap("Ss", 1);
  reset += RawCap("Se") ? Cap("Se") : ss ? Param(ss, 0) : std::string();
  reset += Cap("rmkx");
  // Without an alternate screen (the Linux console) the screen is cleared on the way out.
  reset += RawCap("rmcup") ? Cap("rmcup") : Cap("sgr0") + Cap("clear");
  return reset;
}

std::string Terminfo::FullScrollRegion(int rows) const {
  return Param(NumberCap("csr", 2), 0, rows - 1);
}

int Terminfo::Lines() const { return Number("lines"); }
int Terminfo::Columns() const { return Number("cols"); }

}  // namespace lumeck::tui

#include "tui/key_decoder.h"

#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

#include "text/fixed_text.h"
#include "tui/cp437.h"
#include "tui/mouse_report.h"

namespace lumeck::tui {

namespace {

using Status = DecodedKey::Status;
constexpr char kEscByte = '\x1b';
constexpr unsigned char kBackspaceByte = 8;
constexpr unsigned char kDelByte = 127;

DecodedKey Key(KeyCode key, std::size_t length) { return {Status::kKey, key, length}; }
DecodedKey Ignored(std::size_t length) { return {Status::kIgnored, 0, length}; }
DecodedKey Incomplete() { return {Status::kIncomplete, 0, 0}; }

// xterm sends a modifier parameter of one plus these bits. Meta counts as Alt.
constexpr int kShiftBit = 1;
constexpr int kAltBit = 2;
constexpr int kCtrlBit = 4;
constexpr int kMetaBit = 8;

struct Mods {
  bool Shift = false, Alt = false, Ctrl = false;
};
constexpr Mods kShift{true, false, false};
constexpr Mods kCtrl{false, false, true};
constexpr Mods kCtrlShift{true, false, true};

Mods ModsFromParameter(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & kShiftBit) != 0, (bits & (kAltBit | kMetaBit)) != 0, (bits & kCtrlBit) != 0};
}

// A key with its modified forms. Alt wins over Ctrl over Shift, as the PC BIOS reads them.
struct ModifiedKey {
  KeyCode Plain, Shift, Ctrl, Alt;
};

KeyCode Pick(const ModifiedKey& k, Mods m) {
  return m.Alt ? k.Alt : m.Ctrl ? k.Ctrl : m.Shift ? k.Shift : k.Plain;
}

// The editing keys: Shift gives the plain key, as on a PC.
constexpr ModifiedKey kUpKey{key::kUp, key::kUp, key::kCtrlUp, key::kAltUp},
    kDownKey{key::kDown, key::kDown, key::kCtrlDown, key::kAltDown},
    kLeftKey{key::kLeft, key::kLeft, key::kCtrlLeft, key::kAltLeft},
    kRightKey{key::kRight, key::kRight, key::kCtrlRight, key::kAltRight},
    kHomeKey{key::kHome, key::kHome, key::kCtrlHome, key::kAltHome},
    kEndKey{key::kEnd, key::kEnd, key::kCtrlEnd, key::kAltEnd},
    kPgUpKey{key::kPgUp, key::kPgUp, key::kCtrlPgUp, key::kAltPgUp},
    kPgDnKey{key::kPgDn, key::kPgDn, key::kCtrlPgDn, key::kAltPgDn},
    kInsKey{key::kIns, key::kIns, key::kCtrlIns, key::kAltIns},
    kDelKey{key::kDel, key::kDel, key::kCtrlDel, key::kAltDel};

// Function key n (1-12) with modifiers.
KeyCode Function(int n, Mods m) {
  if (n == 11) return Pick({key::kF11, key::kShiftF11, key::kCtrlF11, key::kAltF11}, m);
  if (n == 12) return Pick({key::kF12, key::kShiftF12, key::kCtrlF12, key::kAltF12}, m);
  return Pick({key::F(n), key::ShiftF(n), key::CtrlF(n), key::AltF(n)}, m);
}

// Alt+letter and Alt+digit give the keyboard scan code of the key: the letter rows of a PC
// keyboard begin at scan codes 16 (Q), 30 (A) and 44 (Z).
std::optional<KeyCode> AltKey(unsigned char c) {
  static constexpr struct {
    std::string_view letters;
    int firstScan;
  } kRows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};
  // Folded as ASCII, whatever the locale: a key is its bytes.
  const char upper = text::UpperAscii(static_cast<char>(c));
  for (const auto& row : kRows)
    if (const std::size_t i = row.letters.find(upper); i != std::string_view::npos)
      return static_cast<KeyCode>(-(row.firstScan + static_cast<int>(i)));
  if (c >= '1' && c <= '9') return static_cast<KeyCode>(key::kAlt1 - (c - '1'));
  if (c == '0') return key::kAlt0;
  return std::nullopt;
}

// A key given as a character code with modifiers (CSI u and xterm's modifyOtherKeys).
std::optional<KeyCode> CharacterKey(int code, Mods m) {
  constexpr int kCtrlLetterMask = 0x1F;  // Ctrl+letter is the letter's code in 1-26
  if (code == key::kEnter) return m.Ctrl ? key::kCtrlEnter : key::kEnter;
  if (code == key::kTab) return m.Shift ? key::kShiftTab : key::kTab;
  if (code == key::kEsc) return key::kEsc;
  if (code == kDelByte || code == kBackspaceByte)
    return m.Ctrl ? key::kCtrlBackspace : key::kBackspace;
  if (code >= key::kSpace && code < kDelByte) {
    if (m.Alt) return AltKey(static_cast<unsigned char>(code));
    if (m.Ctrl && std::isalpha(code)) return static_cast<KeyCode>(code & kCtrlLetterMask);
    return static_cast<KeyCode>(code);
  }
  if (auto c = UnicodeToCp437(static_cast<char32_t>(code))) return static_cast<KeyCode>(*c);
  return std::nullopt;
}

// ESC [ n ~ by the VT220's key numbers.
std::optional<KeyCode> TildeKey(int n, Mods m) {
  switch (n) {
    case 1:
    case 7:
      return Pick(kHomeKey, m);
    case 2:
      return Pick(kInsKey, m);
    case 3:
      return Pick(kDelKey, m);
    case 4:
    case 8:
      return Pick(kEndKey, m);
    case 5:
      return Pick(kPgUpKey, m);
    case 6:
      return Pick(kPgDnKey, m);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Function(n - 10, m);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Function(n - 11, m);
    case 23:
    case 24:
      return Function(n - 12, m);
    default:
      return std::nullopt;
  }
}

// Final letters shared by CSI and SS3: cursor keys, Home, End, F1-F4.
std::optional<KeyCode> LetterKey(char final, Mods m) {
  switch (final) {
    case 'A':
      return Pick(kUpKey, m);
    case 'B':
      return Pick(kDownKey, m);
    case 'C':
      return Pick(kRightKey, m);
    case 'D':
      return Pick(kLeftKey, m);
    case 'H':
      return Pick(kHomeKey, m);
    case 'F':
      return Pick(kEndKey, m);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return Function(final - 'P' + 1, m);
    default:
      return std::nullopt;
  }
}

std::vector<int> Parameters(std::string_view text) {
  std::vector<int> out(1, 0);
  for (char c : text) {
    if (c == ';') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (out.back() < 100000) out.back() = out.back() * 10 + (c - '0');
    }
  }
  return out;
}

// The byte classes of a control sequence: ESC [ parameters intermediates final.
bool IsParameterByte(char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediateByte(char c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }
// Parameters that begin with < = > ? are private (mouse reports, terminal answers).
bool IsPrivate(std::string_view parameters) { return !parameters.empty() && parameters[0] >= '<'; }

// The key of a whole control sequence with public parameters and final byte `last`.
std::optional<KeyCode> CsiKey(const std::vector<int>& p, char last) {
  const Mods m = ModsFromParameter(p.size() > 1 ? p[1] : 0);
  switch (last) {
    case '~':
      // ESC [ 27 ; mods ; code ~ is xterm's modifyOtherKeys form of a character key.
      if (p[0] == 27 && p.size() > 2) return CharacterKey(p[2], m);
      return TildeKey(p[0], m);
    case '^':  // rxvt: Ctrl
      return TildeKey(p[0], kCtrl);
    case '@':  // rxvt: Ctrl+Shift
      return TildeKey(p[0], kCtrlShift);
    case 'Z':
      return key::kShiftTab;
    case 'u':
      return CharacterKey(p[0], m);
    default:
      return LetterKey(last, m);
  }
}

// ESC [ ...
DecodedKey Csi(std::string_view input, bool final) {
  std::size_t i = 2;
  while (i < input.size() && IsParameterByte(input[i])) ++i;
  const std::string_view params = input.substr(2, i - 2);
  // rxvt ends Shift+editing keys with $, which would otherwise be an intermediate byte.
  if (i < input.size() && input[i] == '$') {
    auto k = TildeKey(Parameters(params)[0], kShift);
    return k ? Key(*k, i + 1) : Ignored(i + 1);
  }
  while (i < input.size() && IsIntermediateByte(input[i])) ++i;
  if (i >= input.size()) return final ? Ignored(input.size()) : Incomplete();
  const char last = input[i];
  if (!IsFinalByte(last)) return Ignored(i);  // broken off: what follows stands on its own
  const std::size_t length = i + 1;
  if (IsPrivate(params)) return Ignored(length);
  auto k = CsiKey(Parameters(params), last);
  return k ? Key(*k, length) : Ignored(length);
}

// ESC O ...: the cursor and keypad keys in application mode.
DecodedKey Ss3(std::string_view input, bool final) {
  std::size_t i = 2;
  while (i < input.size() && input[i] >= '0' && input[i] <= '9') ++i;
  if (i >= input.size()) {
    if (!final) return Incomplete();
    if (input.size() == 2) return Key(*AltKey('o'), 2);  // it was Alt+O after all
    return Ignored(input.size());
  }
  const char last = input[i];
  const Mods m = ModsFromParameter(i > 2 ? Parameters(input.substr(2, i - 2))[0] : 0);
  if (last == 'M') return Key(key::kEnter, i + 1);  // keypad Enter
  // Application keypad: * + , - . / and the digits.
  static constexpr std::string_view kKeypad = "jklmnopqrstuvwxy";
  static constexpr std::string_view kKeypadChars = "*+,-./0123456789";
  if (auto pos = kKeypad.find(last); pos != std::string_view::npos)
    return Key(static_cast<KeyCode>(kKeypadChars[pos]), i + 1);
  if (last == 'X') return Key('=', i + 1);
  auto k = LetterKey(last, m);
  return k ? Key(*k, i + 1) : Ignored(i + 1);
}

// The families of sequences, told apart by the bytes after ESC. Each decoder gets the input
// from its ESC on and knows the introducer is there. A new family is one more line here, the
// longer of two introducers that begin alike first.
struct Family {
  std::string_view Introducer;
  DecodedKey (*Decode)(std::string_view input, bool final);
};
constexpr Family kFamilies[] = {{"[", Csi}, {"O", Ss3}};

// UTF-8: the lead byte gives the length and the top bits of the code point; each continuation
// byte is 10xxxxxx and gives six more.
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationTag = 0x80;
constexpr unsigned char kContinuationBits = 0x3F;
constexpr unsigned char kLastLead = 0xF4;  // beyond U+10FFFF

std::size_t Utf8Length(unsigned char lead) {
  return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;  // C0, C1: overlong
}

}  // namespace

KeyDecoder::KeyDecoder(int erase, bool utf8)
    : erase_(erase == kBackspaceByte ? kBackspaceByte : kDelByte), utf8_(utf8) {
  // The Linux console's F1-F5, which no xterm-style rule covers.
  for (int n = 1; n <= 5; ++n) sequences_[std::string("\x1b[[") + char('A' + n - 1)] = key::F(n);
}

void KeyDecoder::AddSequence(std::string_view bytes, KeyCode key) {
  if (bytes.size() >= 2 && bytes[0] == kEscByte) sequences_[std::string(bytes)] = key;
}

DecodedKey KeyDecoder::Decode(std::string_view input, bool final) const {
  if (input.empty()) return Incomplete();
  if (mouse_)
    if (auto report = DecodeMouseReport(input, final)) return *report;
  if (input[0] == kEscByte) return DecodeEscape(input, final);
  return DecodeText(input, final);
}

DecodedKey KeyDecoder::DecodeEscape(std::string_view input, bool final) const {
  // The terminal's own strings first: the longest one that matches, unless more may follow.
  std::size_t best = 0;
  KeyCode bestKey = 0;
  bool longerPossible = false;
  for (const auto& [sequence, code] : sequences_) {
    if (input.starts_with(sequence) && sequence.size() > best) {
      best = sequence.size();
      bestKey = code;
    } else if (sequence.size() > input.size() && sequence.starts_with(input)) {
      longerPossible = true;
    }
  }
  if (longerPossible && !final) return Incomplete();
  if (best > 0) return Key(bestKey, best);

  const std::string_view rest = input.substr(1);
  for (const Family& family : kFamilies) {
    if (rest.starts_with(family.Introducer)) return family.Decode(input, final);
    if (!final && family.Introducer.starts_with(rest)) return Incomplete();
  }
  if (rest.empty()) return Key(key::kEsc, 1);  // a lone ESC, and the escape delay passed
  if (auto alt = AltKey(static_cast<unsigned char>(rest[0]))) return Key(*alt, 2);
  return Key(key::kEsc, 1);  // Esc, then whatever follows on its own
}

DecodedKey KeyDecoder::DecodeText(std::string_view input, bool final) const {
  const unsigned char b = static_cast<unsigned char>(input[0]);
  if (b == erase_) return Key(key::kBackspace, 1);
  if (b == kBackspaceByte || b == kDelByte) return Key(key::kCtrlBackspace, 1);
  if (b == 0) return Ignored(1);
  if (b < 0x80) return Key(static_cast<KeyCode>(b), 1);
  if (!utf8_) return Ignored(1);
  const std::size_t length = Utf8Length(b);
  if (length == 0 || b > kLastLead) return Ignored(1);
  char32_t cp = b & (kContinuationBits >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= input.size()) return final ? Ignored(input.size()) : Incomplete();
    const unsigned char c = static_cast<unsigned char>(input[i]);
    if ((c & kContinuationMask) != kContinuationTag) return Ignored(i);
    cp = (cp << 6) | (c & kContinuationBits);
  }
  if (auto code = UnicodeToCp437(cp)) return Key(static_cast<KeyCode>(*code), length);
  return Ignored(length);
}

}  // namespace lumeck::tui

#include "tui/key_decoder.h"

#include <cctype>
#include <optional>
#include <vector>

#include "tui/cp437.h"
#include "tui/mouse_report.h"

namespace lumeck::tui {

namespace {

using Status = DecodedKey::Status;
constexpr char kEscByte = '\x1b';

DecodedKey Key(KeyCode key, std::size_t length) { return {Status::kKey, key, length}; }
DecodedKey Ignored(std::size_t length) { return {Status::kIgnored, 0, length}; }
DecodedKey Incomplete() { return {Status::kIncomplete, 0, 0}; }

// xterm modifier parameter minus one: bit 0 Shift, bit 1 Alt, bit 2 Ctrl (bit 3 Meta as Alt).
struct Mods {
  bool shift = false, alt = false, ctrl = false;
};
Mods ModsFromParameter(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & 10) != 0, (bits & 4) != 0};
}

// The editing keys with their Ctrl and Alt forms (Shift gives the plain key, as on a PC).
struct NavKey {
  KeyCode plain, ctrl, alt;
};
constexpr NavKey kUpKey{key::kUp, -141, -152}, kDownKey{key::kDown, -145, -160},
    kLeftKey{key::kLeft, -115, -155}, kRightKey{key::kRight, -116, -157},
    kHomeKey{key::kHome, key::kCtrlHome, -151}, kEndKey{key::kEnd, key::kCtrlEnd, -159},
    kPgUpKey{key::kPgUp, -132, -153}, kPgDnKey{key::kPgDn, -118, -161},
    kInsKey{key::kIns, -146, -162}, kDelKey{key::kDel, -147, -163};

KeyCode Nav(const NavKey& k, Mods m) { return m.alt ? k.alt : m.ctrl ? k.ctrl : k.plain; }

// Function key n (1-12) with modifiers: Alt before Ctrl before Shift, as the PC BIOS reads them.
KeyCode Function(int n, Mods m) {
  if (n == 11 || n == 12) {
    const int i = n - 11;
    return static_cast<KeyCode>(m.alt     ? -139 - i
                                : m.ctrl  ? -137 - i
                                : m.shift ? -135 - i
                                          : -133 - i);
  }
  return m.alt ? key::AltF(n) : m.ctrl ? key::CtrlF(n) : m.shift ? key::ShiftF(n) : key::F(n);
}

// Alt+letter and Alt+digit give the keyboard scan code of the key.
std::optional<KeyCode> AltKey(unsigned char c) {
  static constexpr const char* kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr int kFirstScan[] = {16, 30, 44};
  const int lower = std::tolower(c);
  for (int r = 0; r < 3; ++r)
    for (int i = 0; kRows[r][i] != 0; ++i)
      if (kRows[r][i] == lower) return static_cast<KeyCode>(-(kFirstScan[r] + i));
  if (c >= '1' && c <= '9') return static_cast<KeyCode>(-(120 + (c - '1')));
  if (c == '0') return static_cast<KeyCode>(-129);
  return std::nullopt;
}

// A key given as a character code with modifiers (CSI u and xterm's modifyOtherKeys).
std::optional<KeyCode> CharacterKey(int code, Mods m) {
  if (code == 13) return m.ctrl ? key::kCtrlEnter : key::kEnter;
  if (code == 9) return m.shift ? key::kShiftTab : key::kTab;
  if (code == 27) return key::kEsc;
  if (code == 127 || code == 8) return m.ctrl ? key::kCtrlBackspace : key::kBackspace;
  if (code >= 32 && code < 127) {
    if (m.alt) return AltKey(static_cast<unsigned char>(code));
    if (m.ctrl && std::isalpha(code)) return static_cast<KeyCode>(code & 0x1F);
    return static_cast<KeyCode>(code);
  }
  if (auto c = UnicodeToCp437(static_cast<char32_t>(code))) return static_cast<KeyCode>(*c);
  return std::nullopt;
}

std::optional<KeyCode> TildeKey(int n, Mods m) {
  switch (n) {
    case 1:
    case 7:
      return Nav(kHomeKey, m);
    case 2:
      return Nav(kInsKey, m);
    case 3:
      return Nav(kDelKey, m);
    case 4:
    case 8:
      return Nav(kEndKey, m);
    case 5:
      return Nav(kPgUpKey, m);
    case 6:
      return Nav(kPgDnKey, m);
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
      return Nav(kUpKey, m);
    case 'B':
      return Nav(kDownKey, m);
    case 'C':
      return Nav(kRightKey, m);
    case 'D':
      return Nav(kLeftKey, m);
    case 'H':
      return Nav(kHomeKey, m);
    case 'F':
      return Nav(kEndKey, m);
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

DecodedKey Csi(std::string_view input, bool final) {
  std::size_t i = 2;
  while (i < input.size() && input[i] >= 0x30 && input[i] <= 0x3F) ++i;
  const std::string_view params = input.substr(2, i - 2);
  // rxvt ends modified editing keys with $ (Shift), ^ (Ctrl) or @ (Ctrl+Shift).
  if (i < input.size() && input[i] == '$') {
    auto k = TildeKey(Parameters(params)[0], Mods{true, false, false});
    return k ? Key(*k, i + 1) : Ignored(i + 1);
  }
  while (i < input.size() && input[i] >= 0x20 && input[i] <= 0x2F) ++i;
  if (i >= input.size()) return final ? Ignored(input.size()) : Incomplete();
  const char last = input[i];
  const std::size_t length = i + 1;
  if (last < 0x40 || last > 0x7E) return Ignored(i);
  if (!params.empty() && (params[0] < '0' || params[0] > ';')) return Ignored(length);  // private
  const std::vector<int> p = Parameters(params);
  const Mods m = ModsFromParameter(p.size() > 1 ? p[1] : 0);
  std::optional<KeyCode> k;
  switch (last) {
    case '~':
      if (p[0] == 27 && p.size() > 2)
        k = CharacterKey(p[2], m);
      else
        k = TildeKey(p[0], m);
      break;
    case '^':
      k = TildeKey(p[0], Mods{false, false, true});
      break;
    case '@':
      k = TildeKey(p[0], Mods{true, false, true});
      break;
    case 'Z':
      k = key::kShiftTab;
      break;
    case 'u':
      k = CharacterKey(p[0], m);
      break;
    default:
      k = LetterKey(last, m);
  }
  return k ? Key(*k, length) : Ignored(length);
}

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

}  // namespace

KeyDecoder::KeyDecoder(int erase, bool utf8) : erase_(erase == 8 ? 8 : 127), utf8_(utf8) {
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

  if (input.size() == 1) return final ? Key(key::kEsc, 1) : Incomplete();
  const unsigned char second = static_cast<unsigned char>(input[1]);
  if (second == '[') return Csi(input, final);
  if (second == 'O') return Ss3(input, final);
  if (auto alt = AltKey(second)) return Key(*alt, 2);
  return Key(key::kEsc, 1);  // Esc, then whatever follows on its own
}

DecodedKey KeyDecoder::DecodeText(std::string_view input, bool final) const {
  const unsigned char b = static_cast<unsigned char>(input[0]);
  if (b == erase_) return Key(key::kBackspace, 1);
  if (b == 8 || b == 127) return Key(key::kCtrlBackspace, 1);
  if (b == 0) return Ignored(1);
  if (b < 0x80) return Key(static_cast<KeyCode>(b), 1);
  if (!utf8_) return Ignored(1);
  std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
  if (length == 0 || b > 0xF4) return Ignored(1);
  char32_t cp = b & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= input.size()) return final ? Ignored(input.size()) : Incomplete();
    const unsigned char c = static_cast<unsigned char>(input[i]);
    if ((c & 0xC0) != 0x80) return Ignored(i);
    cp = (cp << 6) | (c & 0x3F);
  }
  if (auto code = UnicodeToCp437(cp)) return Key(static_cast<KeyCode>(*code), length);
  return Ignored(length);
}

}  // namespace lumeck::tui

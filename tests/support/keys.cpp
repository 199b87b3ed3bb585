/*
 * Turns a script of key names into the key codes a scripted console is fed. Keys cuts its argument
 * at blanks and tries each token as a table name, then a mouse event, then a single character,
 * then a bracketed number, and throws when none fits. Text skips that lookup and emits one code
 * per byte, so blanks and words like Enter stay literal. The + operator joins the pieces in order.
 */
#include "support/keys.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "tui/mouse.h"

namespace lumeck::test {

using namespace tui;

KeySeq operator+(KeySeq a, const KeySeq& b) {
  a.codes.insert(a.codes.end(), b.codes.begin(), b.codes.end());
  return a;
}

namespace {

// The transparent comparator std::less<> lets find take a string_view without building a string
// first. The table is built once, on first use.
const std::map<std::string, KeyCode, std::less<>>& Names() {
  static const auto names = [] {
    std::map<std::string, KeyCode, std::less<>> m = {
        {"Enter", key::kEnter},
        {"Esc", key::kEsc},
        {"Tab", key::kTab},
        {"ShiftTab", key::kShiftTab},
        {"Space", key::kSpace},
        {"Up", key::kUp},
        {"Down", key::kDown},
        {"Left", key::kLeft},
        {"Right", key::kRight},
        {"Home", key::kHome},
        {"End", key::kEnd},
        {"PgUp", key::kPgUp},
        {"PgDn", key::kPgDn},
        {"Ins", key::kIns},
        {"Del", key::kDel},
        {"Backspace", key::kBackspace},
        {"CtrlBackspace", key::kCtrlBackspace},
        {"CtrlEnter", key::kCtrlEnter},
        {"CtrlHome", key::kCtrlHome},
        {"CtrlEnd", key::kCtrlEnd},
        {"CtrlA", key::kCtrlA},
        {"CtrlG", key::kCtrlG},
        {"CtrlC", key::kCtrlC},
    };
    for (int n = 1; n <= 10; ++n) {
      m["F" + std::to_string(n)] = key::F(n);
      m["ShiftF" + std::to_string(n)] = key::ShiftF(n);
      m["CtrlF" + std::to_string(n)] = key::CtrlF(n);
      m["AltF" + std::to_string(n)] = key::AltF(n);
    }
    return m;
  }();
  return names;
}

// Click@R,C RightClick@R,C Release@R,C WheelUp WheelDown (the wheel also with @R,C).
std::optional<KeyCode> MouseToken(std::string_view token) {
  static const std::map<std::string, MouseAction, std::less<>> kActions = {
      {"Click", MouseAction::kLeftPress},
      {"RightClick", MouseAction::kOtherPress},
      {"Release", MouseAction::kRelease},
      {"WheelUp", MouseAction::kWheelUp},
      {"WheelDown", MouseAction::kWheelDown}};
  const std::size_t at = token.find('@');
  // Without '@', at is npos and substr takes the whole token, so a bare WheelUp is still found.
  const auto action = kActions.find(token.substr(0, at));
  if (action == kActions.end()) return std::nullopt;
  MouseEvent event{action->second, 0, 0};
  if (at != std::string_view::npos) {
    const std::string where(token.substr(at + 1));
    const std::size_t comma = where.find(',');
    if (comma == std::string::npos) throw std::invalid_argument("mouse needs @ROW,COLUMN");
    // For Click@5,12 the string is "5,12" and comma is 1, which gives row 5 and column 12. stoi
    // throws when either part doesn't start with a number.
    event.Row = std::stoi(where.substr(0, comma));
    event.Column = std::stoi(where.substr(comma + 1));
  } else if (event.Action != MouseAction::kWheelUp && event.Action != MouseAction::kWheelDown) {
    throw std::invalid_argument("a click needs @ROW,COLUMN: " + std::string(token));
  }
  return MouseKey(event);
}

}  // namespace

KeySeq Keys(std::string_view names) {
  KeySeq seq;
  std::size_t i = 0;
  while (i < names.size()) {
    while (i < names.size() && names[i] == ' ') ++i;
    if (i >= names.size()) break;
    std::size_t j = names.find(' ', i);
    if (j == std::string_view::npos) j = names.size();
    const std::string_view token = names.substr(i, j - i);
    i = j;
    if (const auto it = Names().find(token); it != Names().end()) {
      seq.codes.push_back(it->second);
    } else if (const auto mouse = MouseToken(token)) {
      seq.codes.push_back(*mouse);
    } else if (token.size() == 1) {
      // The cast keeps bytes from 0x80 up from becoming negative codes where char is signed.
      seq.codes.push_back(static_cast<unsigned char>(token[0]));
    } else if (token.size() > 2 && token.front() == '[' && token.back() == ']') {
      // For [27], substr(1) leaves "27]" and stoi stops at the bracket, giving 27.
      seq.codes.push_back(static_cast<KeyCode>(std::stoi(std::string(token.substr(1)))));
    } else {
      throw std::invalid_argument("unknown key name: " + std::string(token));
    }
  }
  return seq;
}

KeySeq Text(std::string_view text) {
  KeySeq seq;
  for (char c : text) seq.codes.push_back(static_cast<unsigned char>(c));
  return seq;
}

}  // namespace lumeck::test

#pragma once
// Key codes: a character key gives its code, an extended key minus its keyboard scan code.
#include <cstdint>

namespace lumeck::tui {

using KeyCode = std::int16_t;

namespace key {
constexpr KeyCode kCtrlA = 1;
constexpr KeyCode kCtrlC = 3;
constexpr KeyCode kCtrlG = 7;
constexpr KeyCode kBackspace = 8;
constexpr KeyCode kTab = 9;
constexpr KeyCode kCtrlEnter = 10;
constexpr KeyCode kEnter = 13;
constexpr KeyCode kEsc = 27;
constexpr KeyCode kSpace = 32;
constexpr KeyCode kCtrlBackspace = 127;

constexpr KeyCode kShiftTab = -15;
constexpr KeyCode kF1 = -59;  // F1..F10 are -59..-68
constexpr KeyCode kF10 = -68;
constexpr KeyCode kHome = -71;
constexpr KeyCode kUp = -72;
constexpr KeyCode kPgUp = -73;
constexpr KeyCode kLeft = -75;
constexpr KeyCode kRight = -77;
constexpr KeyCode kEnd = -79;
constexpr KeyCode kDown = -80;
constexpr KeyCode kPgDn = -81;
constexpr KeyCode kIns = -82;
constexpr KeyCode kDel = -83;
constexpr KeyCode kShiftF1 = -84;  // Shift+F1..F10 are -84..-93
constexpr KeyCode kCtrlF1 = -94;   // Ctrl+F1..F10 are -94..-103
constexpr KeyCode kAltF1 = -104;   // Alt+F1..F10 are -104..-113
constexpr KeyCode kCtrlEnd = -117;
constexpr KeyCode kCtrlHome = -119;

constexpr KeyCode F(int n) { return static_cast<KeyCode>(kF1 - (n - 1)); }
constexpr KeyCode ShiftF(int n) { return static_cast<KeyCode>(kShiftF1 - (n - 1)); }
constexpr KeyCode CtrlF(int n) { return static_cast<KeyCode>(kCtrlF1 - (n - 1)); }
constexpr KeyCode AltF(int n) { return static_cast<KeyCode>(kAltF1 - (n - 1)); }
}  // namespace key

}  // namespace lumeck::tui

#pragma once
// Key codes: a character key gives its code, an extended key minus its keyboard scan code.
#include <cstdint>

namespace lumeck::tui {

using KeyCode = std::int16_t;

namespace key {
constexpr KeyCode kCtrlA = 1;
constexpr KeyCode kCtrlC = 3;
constexpr KeyCode kCtrlG = 7;
constexpr KeyCode kCtrlZ = 26;
constexpr KeyCode kBackspace = 8;
constexpr KeyCode kTab = 9;
constexpr KeyCode kCtrlEnter = 10;
constexpr KeyCode kEnter = 13;
constexpr KeyCode kEsc = 27;
constexpr KeyCode kCtrlBackslash = 28;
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
constexpr KeyCode kCtrlLeft = -115;
constexpr KeyCode kCtrlRight = -116;
constexpr KeyCode kCtrlEnd = -117;
constexpr KeyCode kCtrlPgDn = -118;
constexpr KeyCode kCtrlHome = -119;
constexpr KeyCode kAlt1 = -120;  // Alt+1..Alt+9 are -120..-128
// From here on the codes no longer fit a signed byte.
constexpr KeyCode kAlt0 = -129;
constexpr KeyCode kCtrlPgUp = -132;
// F11 and F12 stand outside the runs of ten, so they need these names: F(11) would give -69.
constexpr KeyCode kF11 = -133;
constexpr KeyCode kF12 = -134;
constexpr KeyCode kShiftF11 = -135;
constexpr KeyCode kShiftF12 = -136;
constexpr KeyCode kCtrlF11 = -137;
constexpr KeyCode kCtrlF12 = -138;
constexpr KeyCode kAltF11 = -139;
constexpr KeyCode kAltF12 = -140;
constexpr KeyCode kCtrlUp = -141;
constexpr KeyCode kCtrlDown = -145;
constexpr KeyCode kCtrlIns = -146;
constexpr KeyCode kCtrlDel = -147;
// Alt with one of these keys is the plain code minus 80: Home -71 gives -151.
constexpr KeyCode kAltHome = -151;
constexpr KeyCode kAltUp = -152;
constexpr KeyCode kAltPgUp = -153;
constexpr KeyCode kAltLeft = -155;
constexpr KeyCode kAltRight = -157;
constexpr KeyCode kAltEnd = -159;
constexpr KeyCode kAltDown = -160;
constexpr KeyCode kAltPgDn = -161;
constexpr KeyCode kAltIns = -162;
constexpr KeyCode kAltDel = -163;

// For n from 1 to 10 only, unchecked here and in the three below: F(10) is -59 - 9 = -68, but
// ShiftF(11) would be -94, which is Ctrl+F1.
constexpr KeyCode F(int n) { return static_cast<KeyCode>(kF1 - (n - 1)); }
constexpr KeyCode ShiftF(int n) { return static_cast<KeyCode>(kShiftF1 - (n - 1)); }
constexpr KeyCode CtrlF(int n) { return static_cast<KeyCode>(kCtrlF1 - (n - 1)); }
constexpr KeyCode AltF(int n) { return static_cast<KeyCode>(kAltF1 - (n - 1)); }
}  // namespace key

}  // namespace lumeck::tui

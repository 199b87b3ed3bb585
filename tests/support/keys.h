#pragma once
// A tiny key-script language for screen tests:
//   console.Push(Keys("Down Down Enter") + Text("notes.ctl") + Keys("Enter"));
#include <string_view>
#include <vector>

#include "tui/keys.h"

namespace lumeck::test {

struct KeySeq {
  std::vector<tui::KeyCode> codes;
  operator const std::vector<tui::KeyCode>&() const { return codes; }  // NOLINT
};

KeySeq operator+(KeySeq a, const KeySeq& b);

// Blank-separated key names: Enter Esc Tab ShiftTab Space Up Down Left Right Home End PgUp PgDn
// Ins Del Backspace CtrlBackspace CtrlEnter CtrlHome CtrlEnd F1..F10 ShiftF1 CtrlF1 AltF1,
// a single character, or a number in brackets such as [27]. Unknown names throw. The mouse:
// Click@ROW,COLUMN (left button), RightClick@ROW,COLUMN, Release@ROW,COLUMN, WheelUp, WheelDown
// (the wheel also with @ROW,COLUMN).
KeySeq Keys(std::string_view names);
// Each character of the text as its own key.
KeySeq Text(std::string_view text);

}  // namespace lumeck::test

#pragma once
// Mouse events reach the screens as key codes of a range of their own, above every character
// code, so they come in order with the keys through the one WaitKey(). They arrive only while
// the terminal's mouse reporting is on; with it off no code of this range is ever made.
#include "tui/keys.h"
#include "tui/screen.h"

namespace lumeck::tui {

enum class MouseAction {
  kLeftPress,
  kOtherPress,  // the middle, right and any further button
  kRelease,     // of any button
  kWheelUp,
  kWheelDown,
};

// Row and column count from 1 over the screen's cells; 0 where the pointer stood beyond them
// (below row 25 or right of column 80 of a larger terminal).
struct MouseEvent {
  MouseAction Action = MouseAction::kLeftPress;
  int Row = 0;
  int Column = 0;
  bool operator==(const MouseEvent&) const = default;
};

namespace mouse_code {
constexpr int kRows = Screen::kRows + 1;  // 0 to 25
constexpr int kColumns = Screen::kCols + 1;
constexpr int kActions = 5;
constexpr int kFirst = 0x4000;
constexpr int kLast = kFirst + kActions * kRows * kColumns - 1;
static_assert(kLast <= 0x7FFF, "mouse codes must fit a key code");
}  // namespace mouse_code

constexpr bool IsMouse(KeyCode key) {
  return key >= mouse_code::kFirst && key <= mouse_code::kLast;
}

// A position outside the screen's cells packs as 0.
constexpr KeyCode MouseKey(MouseEvent event) {
  const int row = event.Row >= 1 && event.Row <= Screen::kRows ? event.Row : 0;
  const int column = event.Column >= 1 && event.Column <= Screen::kCols ? event.Column : 0;
  const int action = static_cast<int>(event.Action);
  return static_cast<KeyCode>(mouse_code::kFirst +
                              (action * mouse_code::kRows + row) * mouse_code::kColumns + column);
}

// Only for a code that IsMouse().
constexpr MouseEvent UnpackMouse(KeyCode key) {
  const int n = key - mouse_code::kFirst;
  const int column = n % mouse_code::kColumns;
  const int row = (n / mouse_code::kColumns) % mouse_code::kRows;
  return {static_cast<MouseAction>(n / (mouse_code::kColumns * mouse_code::kRows)), row, column};
}

constexpr bool IsLeftPress(KeyCode key) {
  return IsMouse(key) && UnpackMouse(key).Action == MouseAction::kLeftPress;
}

}  // namespace lumeck::tui

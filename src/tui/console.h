#pragma once
// The one object screens talk to: the screen in memory, the keyboard, the beep, the display type.

#include "tui/keys.h"
#include "tui/mouse.h"
#include "tui/screen.h"

namespace lumeck::tui {

// A terminal of eight colours or more, or of fewer: the fewer get the cursor shapes of a display
// without colour, whose cells have scan lines 0-13. ("Monochrome" is the /M colour scheme.)
enum class DisplayType { kColour, kFewColours };

class Console {
 public:
  virtual ~Console() = default;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // Waits for a key and returns its code. The screen is shown as it stands first.
  virtual KeyCode WaitKey() = 0;
  virtual void Beep() = 0;
  virtual DisplayType Display() const = 0;

 private:
  Screen screen_;
};

// For a screen that takes any key: a left click counts as one; the rest of the mouse (the
// wheel, the other buttons, every release) does not, and the wait goes on.
inline KeyCode WaitAnyKey(Console& console) {
  for (;;) {
    const KeyCode key = console.WaitKey();
    if (!IsMouse(key) || IsLeftPress(key)) return key;
  }
}

}  // namespace lumeck::tui

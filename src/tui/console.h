#pragma once
// The one object screens talk to: the screen in memory, the keyboard, the beep, the display type.
#include <optional>

#include "tui/keys.h"
#include "tui/mouse.h"
#include "tui/screen.h"

namespace lumeck::tui {

enum class DisplayType { kColour, kMonochrome };

class Console {
 public:
  virtual ~Console() = default;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // Waits for a key and returns its code. The screen is shown as it stands first.
  virtual KeyCode WaitKey() = 0;
  // Takes a waiting key if there is one; never waits.
  virtual std::optional<KeyCode> PollKey() = 0;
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

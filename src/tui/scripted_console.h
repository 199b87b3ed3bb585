#pragma once
// A console for tests: keys come from a script, beeps are counted, and a script that runs out
// throws, so a test can never hang waiting for a key.
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

#include "tui/console.h"

namespace lumeck::tui {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script ran out") {}
};

class ScriptedConsole : public Console {
 public:
  explicit ScriptedConsole(DisplayType display = DisplayType::kColour) : display_(display) {}

  void Push(KeyCode key) { keys_.push_back(key); }
  void Push(const std::vector<KeyCode>& keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
  }
  std::size_t Pending() const { return keys_.size(); }

  KeyCode WaitKey() override;
  void Beep() override { ++beeps_; }
  DisplayType Display() const override { return display_; }

  int beeps() const { return beeps_; }
  int waits() const { return waits_; }
  // Called with the screen each time the program waits for a key, before the key is taken.
  std::function<void(const Screen&)> OnWait;

 private:
  std::deque<KeyCode> keys_;
  DisplayType display_;
  int beeps_ = 0;
  int waits_ = 0;
};

}  // namespace lumeck::tui

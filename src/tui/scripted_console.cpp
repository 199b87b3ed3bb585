/*
 * Answers each key wait with the oldest pushed key.
 */
#include "tui/scripted_console.h"

namespace lumeck::tui {

KeyCode ScriptedConsole::WaitKey() {
  ++waits_;
  // Runs before the empty check, so the hook may still Push keys.
  if (OnWait) OnWait(screen());
  if (keys_.empty()) throw ScriptExhausted();
  KeyCode key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace lumeck::tui

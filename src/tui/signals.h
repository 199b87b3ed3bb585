#pragma once
// The terminal console's signal handlers, installed while it lives. An end signal (SIGTERM,
// SIGHUP, SIGINT, SIGQUIT) gives the terminal back, writes nothing, and the program dies of that
// signal, so that its parent sees why; SIGQUIT leaves no core file among the control files. A
// crash signal gives the terminal back before it takes its course. Ctrl+Z gives the terminal
// back while the program is stopped and takes it again when it goes on; a resize wakes the loop.
// Ctrl+Z comes as a key (the terminal's signal keys are off): StopGroup stops the program then.
// A Ctrl+C or Ctrl+\ the terminal turns into SIGINT or SIGQUIT while its modes are given back
// for a stop is a key all the same. SIGTSTP ignored from the start is left ignored.
#include <csignal>
#include <optional>
#include <vector>

#include "tui/keys.h"

namespace lumeck::tui {

class SignalHandlers {
 public:
  // Throws TerminalError.
  SignalHandlers();
  // The handlers that were there before come back.
  ~SignalHandlers();
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;

  // Readable when the loop should look at the terminal again: after a resize or a stop.
  int WakeFd() const { return wake_[0]; }
  void DrainWake() const;
  // The terminal was given back and taken again: all of it must be drawn again.
  static bool RedrawWanted();
  static void RedrawTaken();
  // Each Ctrl+C or Ctrl+\ the terminal turned into a signal around a stop, once: the key, late.
  static std::optional<KeyCode> TakeSignalKey();

  // Whether a stop can be come back from: SIGTSTP was not ignored when the program started, and
  // a shell of its session can bring its process group back (the group is not orphaned).
  bool CanStop() const;
  // Stops the program's process group as the terminal's Ctrl+Z would; returns once continued,
  // the terminal taken again and a redraw wanted.
  static void StopGroup();

 private:
  int wake_[2] = {-1, -1};
  std::vector<struct sigaction> previous_;
  bool stopIgnored_ = false;
};

}  // namespace lumeck::tui

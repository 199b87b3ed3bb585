#pragma once
// A program run in a pseudo-terminal of its own: what it writes, with timing, and its resources.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumeck::bench {

class PtySession {
 public:
  // Starts `argv` in `dir` on a new rows x columns terminal, with exactly `env` as environment.
  // With `quietErrors` its standard error goes to /dev/null (dialog writes its answers there).
  PtySession(const std::vector<std::string>& argv, const std::string& dir, int rows, int columns,
             const std::vector<std::string>& env, bool quietErrors = false);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // What the program writes until it has been quiet for `quietMs` (or `limitMs` passed).
  std::string ReadUntilQuiet(int quietMs, int limitMs = 5000);
  void Send(std::string_view bytes);
  // The program's process id, and the terminal's side that this end holds.
  pid_t Pid() const { return pid_; }
  int Master() const { return master_; }
  // A new size for the terminal; the program gets SIGWINCH from the kernel.
  void Resize(int rows, int columns);
  // Milliseconds from the start to the last byte read so far.
  double MillisecondsToLastByte() const;

  // The program's peak resident memory so far (VmHWM). Not ru_maxrss: at exec the kernel counts
  // the high-water mark of the spawning process into the child's, which would measure us.
  long PeakRssKiB() const;
  // Waits for the program to end (killing it after `limitMs`); returns the wait status. What it
  // writes meanwhile goes to `sink` when given.
  int Wait(int limitMs = 5000, const std::function<void(const std::string&)>& sink = {});

 private:
  using Clock = std::chrono::steady_clock;
  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  Clock::time_point start_, lastByte_;
};

}  // namespace lumeck::bench

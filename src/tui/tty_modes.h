#pragma once
// The tty's modes, and the strings that take the terminal over and give it back: kept where the
// signal handlers reach them without allocating. One terminal is taken at a time.
#include <termios.h>

#include <string>
#include <string_view>

namespace lumeck::tui {

// raw, noecho, nonl: every key arrives as it is (Ctrl+C as character 3, Enter as 13), and output
// goes as it is (a line feed moves down without a carriage return).
termios RawModes(const termios& saved);

// Writes all of `bytes` to `fd`, waiting as long as the terminal takes to accept them.
void WriteAll(int fd, std::string_view bytes);

class TtyModes {
 public:
  // Saves the modes of standard input; nothing changes yet.
  TtyModes();
  // Gives the terminal back when it was taken.
  ~TtyModes();
  TtyModes(const TtyModes&) = delete;
  TtyModes& operator=(const TtyModes&) = delete;

  // The erase character of the saved modes.
  int SavedErase() const;
  // Raw modes on standard input and `init` to standard output; `reset` goes out when the
  // terminal is given back. Throws TerminalError when the strings are too long to keep.
  void Take(const std::string& init, const std::string& reset);
  // Whether standard output (which may be another tty than input) turns line feeds into CR LF.
  static bool OutputTranslatesNewlines();
};

// For the signal handlers: async-signal-safe, and every write bounded, so that a stalled link
// cannot hold a handler. Gives the terminal back, when it was taken; takes it again (after a
// stop), when it had been taken.
void GiveBackFromHandler();
void TakeAgainFromHandler();
// Whether the terminal is taken (given back for a stop or not): async-signal-safe.
bool TerminalTaken();

}  // namespace lumeck::tui

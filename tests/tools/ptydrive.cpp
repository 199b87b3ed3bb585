// ptydrive: runs a program in a pseudo-terminal of its own and drives it from a script, for the
// end-to-end tests that must send a terminal's exact bytes (tmux translates keys its own way).
// Usage: ptydrive [-r ROWS] [-c COLUMNS] [-t TIMEOUT_MS] PROGRAM [ARGS...] < SCRIPT
// The program gets this environment (set TERM and LANG for it) and the current directory.
// Script lines (BYTES may use \e \r \n \t \\ and \xHH):
//   send BYTES        write BYTES to the terminal, as typed
//   expect TEXT       wait until a row of the emulated screen contains TEXT
//   sleep MS          wait, reading what the program writes
//   pause MS          wait without reading: the program's output piles up in the terminal
//   stall, flow       stop the terminal's output, as a stalled link would; let it flow again
//   signal NAME       send the signal (TERM, HUP, INT, QUIT, TSTP, ...) to the terminal's
//                     foreground process group (the program, and a wrapper it runs under)
//   exit MS           wait up to MS for the program to end, without reading; print how it ended
//                     ("status N", "signal NAME", "signal NAME core") or "running"
//   modes             print "modes" and which of icanon echo isig iexten ixon icrnl opost the
//                     terminal has on
//   raw FILE          write what the program sent since the last `raw` (or the start) to FILE
//   screen FILE       write the emulated screen, one row a line, to FILE
//   cursor            print "cursor ROW COLUMN visible=V style=S alternate=A" (1-based)
//   cursor-at ROW COL wait until the cursor stands at ROW, COL (1-based)
//   click TEXT        wait until a row shows TEXT, then send a left click (press and release,
//                     as xterm reports them in SGR form) on its second character: a menu item's
//                     label starts with a blank, so a click on the label finds the item wherever
//                     it stands
//   click-x10 TEXT    the same in the X10 form of GNU screen before 5.0
//   bar TEXT          wait until TEXT stands in a menu's bar, the cursor on its row (a menu
//                     leaves the cursor right of its highlighted item)
//   choose TEXT       wait until a row shows TEXT, send Down (ESC [ B) until TEXT stands in a
//                     menu's bar (a red background, reverse video, or black on light grey),
//                     then Enter: an item found by its label, never by its number
//   resize ROWS COLS  give the terminal a new size (the emulated screen keeps its own)
//   mouse             print "mouse reporting=R sgr=S": what the program asked of the terminal
//   shell COMMAND     run COMMAND with /bin/sh, reading what the program writes meanwhile; it
//                     must exit with status 0
//   until COMMAND     run COMMAND again and again, reading meanwhile, until it exits with 0
//   end               wait for the program to end; print how it ended, as `exit` does
// Exit status 0 when every line worked, 1 with a message (and the screen) when one did not.
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pty_session.h"
#include "vt_screen.h"

extern char** environ;

namespace {

using lumeck::bench::PtySession;
using lumeck::test::VtScreen;
using Clock = std::chrono::steady_clock;

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    switch (c) {
      case 'e':
        out += '\x1b';
        break;
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'x':
        if (i + 2 < s.size()) {
          out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
          i += 2;
        }
        break;
      default:
        out += c;
    }
  }
  return out;
}

int SignalNumber(const std::string& name) {
  for (int n = 1; n < NSIG; ++n)
    if (const char* abbrev = ::sigabbrev_np(n); abbrev != nullptr && name == abbrev) return n;
  return 0;
}

std::string Ended(bool exited, int code, bool core) {
  if (exited) return "status " + std::to_string(code);
  const char* name = ::sigabbrev_np(code);
  return std::string("signal ") + (name ? name : std::to_string(code).c_str()) +
         (core ? " core" : "");
}

class Driver {
 public:
  Driver(PtySession& session, int rows, int columns, int timeoutMs)
      : session_(session), vt_(rows, columns), timeoutMs_(timeoutMs) {}
  ~Driver() {
    if (terminal_ >= 0) ::close(terminal_);
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Reads what the program writes for up to `ms`; stops early when `done` says so.
  template <typename Done>
  bool ReadFor(int ms, Done done) {
    const auto limit = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      if (done()) return true;
      if (Clock::now() >= limit) return false;
      Take(session_.ReadUntilQuiet(5, 20));
    }
  }

  void Take(const std::string& bytes) {
    if (bytes.empty()) return;
    vt_.Feed(bytes);
    raw_ += bytes;
  }

  bool Shows(const std::string& text) const { return Where(text).first >= 0; }

  // The cell where TEXT starts stands in a menu's bar.
  bool InBar(const std::string& text) const {
    const auto [row, column] = Where(text);
    if (row < 0) return false;
    const lumeck::test::VtAttr& a = vt_.At(row, column).attr;
    return a.background == 1 || a.reverse || (a.foreground == 0 && a.background == 7);
  }

  // The row and column (0-based) of the first TEXT on the screen; -1, -1 when it is not there.
  std::pair<int, int> Where(const std::string& text) const {
    for (int r = 0; r < vt_.rows(); ++r) {
      const std::string row = vt_.RowText(r);
      const std::size_t at = row.find(text);
      if (at == std::string::npos) continue;
      int column = 0;  // characters before it: UTF-8 bytes but continuation bytes
      for (std::size_t i = 0; i < at; ++i) column += (row[i] & 0xC0) != 0x80 ? 1 : 0;
      return {r, column};
    }
    return {-1, -1};
  }

  // Ends the run: the message and the screen go to stderr, the program is killed on the way out.
  [[noreturn]] void Fail(const std::string& why) const {
    std::string message = "ptydrive: " + why + "\n--- screen ---\n";
    for (int r = 0; r < vt_.rows(); ++r) message += vt_.RowText(r) + "\n";
    throw Failure(message + "---");
  }

  void Run(const std::string& command, const std::string& argument) {
    if (command == "send") {
      session_.Send(Unescape(argument));
    } else if (command == "expect") {
      if (!ReadFor(timeoutMs_, [&] { return Shows(argument); }))
        Fail("waited " + std::to_string(timeoutMs_) + " ms for: " + argument);
    } else if (command == "click" || command == "click-x10") {
      if (!ReadFor(timeoutMs_, [&] { return Shows(argument); }))
        Fail("waited " + std::to_string(timeoutMs_) + " ms to click on: " + argument);
      const auto [row, column] = Where(argument);
      const int y = row + 1, x = column + 2;  // 1-based, on the second character
      if (command == "click") {
        const std::string at = std::to_string(x) + ";" + std::to_string(y);
        session_.Send("\x1b[<0;" + at + "M\x1b[<0;" + at + "m");
      } else {
        // Button, column and row, each plus 32: the left press (0), then the release (3).
        for (const int button : {0, 3})
          session_.Send(std::string("\x1b[M") + static_cast<char>(button + 32) +
                        static_cast<char>(x + 32) + static_cast<char>(y + 32));
      }
    } else if (command == "bar") {
      if (!ReadFor(timeoutMs_,
                   [&] { return InBar(argument) && vt_.cursorRow() == Where(argument).first; }))
        Fail("waited " + std::to_string(timeoutMs_) + " ms for the bar on: " + argument);
    } else if (command == "choose") {
      if (!ReadFor(timeoutMs_, [&] { return Shows(argument); }))
        Fail("waited " + std::to_string(timeoutMs_) + " ms to choose: " + argument);
      for (int downs = 0; !InBar(argument); ++downs) {
        if (downs == 30) Fail("the bar never came to: " + argument);
        const std::vector<lumeck::test::VtCell> before = vt_.cells();
        session_.Send("\x1b[B");
        if (!ReadFor(timeoutMs_, [&] { return vt_.cells() != before; }))
          Fail("the bar did not move on its way to: " + argument);
      }
      session_.Send("\r");
    } else if (command == "sleep") {
      ReadFor(std::stoi(argument), [] { return false; });
    } else if (command == "pause") {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(argument)));
    } else if (command == "stall" || command == "flow") {
      if (terminal_ < 0) terminal_ = ::open(::ptsname(session_.Master()), O_RDWR | O_NOCTTY);
      if (terminal_ < 0 || ::tcflow(terminal_, command == "stall" ? TCOOFF : TCOON) != 0)
        Fail("cannot " + command + " the terminal's output");
    } else if (command == "signal") {
      const int signal = SignalNumber(argument);
      const pid_t group = ::tcgetpgrp(session_.Master());
      if (signal == 0 || group <= 0 || ::kill(-group, signal) != 0)
        Fail("cannot send SIG" + argument);
    } else if (command == "exit") {
      // WNOWAIT: the program stays to be reaped by `end` or on the way out.
      const auto limit = Clock::now() + std::chrono::milliseconds(std::stoi(argument));
      siginfo_t info{};
      for (;;) {
        info.si_pid = 0;
        ::waitid(P_PID, static_cast<id_t>(session_.Pid()), &info, WEXITED | WNOHANG | WNOWAIT);
        if (info.si_pid != 0 || Clock::now() >= limit) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      std::cout << (info.si_pid == 0 ? std::string("running")
                                     : Ended(info.si_code == CLD_EXITED, info.si_status,
                                             info.si_code == CLD_DUMPED))
                << std::endl;
    } else if (command == "modes") {
      // A pty's master answers with the modes of its terminal side.
      termios t{};
      if (::tcgetattr(session_.Master(), &t) != 0) Fail("cannot read the terminal's modes");
      const struct {
        const char* name;
        bool on;
      } modes[] = {{"icanon", (t.c_lflag & ICANON) != 0}, {"echo", (t.c_lflag & ECHO) != 0},
                   {"isig", (t.c_lflag & ISIG) != 0},     {"iexten", (t.c_lflag & IEXTEN) != 0},
                   {"ixon", (t.c_iflag & IXON) != 0},     {"icrnl", (t.c_iflag & ICRNL) != 0},
                   {"opost", (t.c_oflag & OPOST) != 0}};
      std::cout << "modes";
      for (const auto& m : modes)
        if (m.on) std::cout << " " << m.name;
      std::cout << std::endl;
    } else if (command == "raw") {
      std::ofstream(argument, std::ios::binary) << raw_;
      raw_.clear();
    } else if (command == "screen") {
      std::ofstream out(argument, std::ios::binary);
      for (int r = 0; r < vt_.rows(); ++r) out << vt_.RowText(r) << "\n";
    } else if (command == "cursor") {
      std::cout << "cursor " << vt_.cursorRow() + 1 << " " << vt_.cursorColumn() + 1
                << " visible=" << vt_.cursorVisible() << " style=" << vt_.cursorStyle()
                << " alternate=" << vt_.alternateScreen() << std::endl;
    } else if (command == "mouse") {
      std::cout << "mouse reporting=" << vt_.mouseReporting() << " sgr=" << vt_.sgrMouse()
                << std::endl;
    } else if (command == "cursor-at") {
      const std::string want = argument;
      auto at = [&] {
        return std::to_string(vt_.cursorRow() + 1) + " " + std::to_string(vt_.cursorColumn() + 1);
      };
      if (!ReadFor(timeoutMs_, [&] { return at() == want; }))
        Fail("waited " + std::to_string(timeoutMs_) + " ms for the cursor at " + want +
             " (it is at " + at() + ")");
    } else if (command == "resize") {
      const std::size_t space = argument.find(' ');
      if (space == std::string::npos) Fail("resize needs ROWS COLUMNS");
      session_.Resize(std::stoi(argument.substr(0, space)), std::stoi(argument.substr(space + 1)));
    } else if (command == "shell") {
      if (const int status = Shell(argument); status != 0)
        Fail("status " + std::to_string(status) + " from: " + argument);
    } else if (command == "until") {
      const auto limit = Clock::now() + std::chrono::milliseconds(timeoutMs_);
      while (Shell(argument) != 0) {
        if (Clock::now() >= limit)
          Fail("waited " + std::to_string(timeoutMs_) + " ms for: " + argument);
        ReadFor(50, [] { return false; });
      }
    } else if (command == "end") {
      const int status = session_.Wait(timeoutMs_, [&](const std::string& b) { Take(b); });
      std::cout << (WIFEXITED(status) ? Ended(true, WEXITSTATUS(status), false)
                                      : Ended(false, WTERMSIG(status), WCOREDUMP(status)))
                << std::endl;
    } else if (!command.empty() && command[0] != '#') {
      Fail("unknown script line: " + command);
    }
  }

 private:
  // The command runs in the background while the program's output is read: a command that
  // talks to the program (tmux, a signal) must not find it blocked on a full terminal.
  int Shell(const std::string& commandLine) {
    const pid_t child = ::fork();
    if (child < 0) Fail("cannot fork");
    if (child == 0) {
      ::execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    if (!ReadFor(timeoutMs_, [&] { return ::waitpid(child, &status, WNOHANG) == child; })) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      Fail("timed out: " + commandLine);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  PtySession& session_;
  VtScreen vt_;
  int timeoutMs_;
  std::string raw_;
  int terminal_ = -1;  // the program's side of the terminal, opened for stall and flow
};

}  // namespace

int main(int argc, char** argv) {
  int rows = 25, columns = 80, timeoutMs = 5000;
  int opt;
  while ((opt = ::getopt(argc, argv, "+r:c:t:")) != -1) {
    if (opt == 'r') rows = std::atoi(optarg);
    if (opt == 'c') columns = std::atoi(optarg);
    if (opt == 't') timeoutMs = std::atoi(optarg);
    if (opt == '?') return 2;
  }
  if (optind >= argc) {
    std::cerr << "usage: ptydrive [-r ROWS] [-c COLUMNS] [-t MS] PROGRAM [ARGS...] < SCRIPT\n";
    return 2;
  }
  std::vector<std::string> args(argv + optind, argv + argc);
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return 2;
  PtySession session(args, cwd, rows, columns, env);
  Driver driver(session, rows, columns, timeoutMs);
  std::string line;
  try {
    while (std::getline(std::cin, line)) {
      const std::size_t space = line.find(' ');
      driver.Run(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
    }
  } catch (const Failure& f) {
    std::cerr << f.what() << "\n";
    return 1;
  }
  return 0;
}

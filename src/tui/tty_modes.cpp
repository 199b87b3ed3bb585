#include "tui/tty_modes.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "tui/terminal_error.h"

namespace lumeck::tui {

namespace {

termios gSaved;
termios gRaw;
volatile sig_atomic_t gTaken = 0;
// Counted buffers for the handlers' write(): no terminating NUL is wanted.
char gInit[512];
std::size_t gInitLength = 0;
char gReset[512];
std::size_t gResetLength = 0;

// A handler's write gives up after a few short waits on a terminal that takes nothing: a dying
// program must not hang on a link that stalled. Blocking output is made non-blocking meanwhile,
// or a single write() could wait for good.
constexpr int kHandlerWriteTries = 10;
constexpr int kHandlerWriteWaitMs = 50;

void WriteBounded(int fd, const char* data, std::size_t length) {
  const int flags = ::fcntl(fd, F_GETFL);
  const bool madeNonBlocking =
      flags >= 0 && (flags & O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
  for (int tries = 0; length > 0 && tries < kHandlerWriteTries;) {
    const ssize_t n = ::write(fd, data, length);
    if (n > 0) {
      data += n;
      length -= static_cast<std::size_t>(n);
      continue;
    }
    ++tries;
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, kHandlerWriteWaitMs);
    } else if (n < 0 && errno != EINTR) {
      break;  // the terminal is gone
    }
  }
  if (madeNonBlocking) ::fcntl(fd, F_SETFL, flags);
}

}  // namespace

termios RawModes(const termios& saved) {
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

void WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t length = bytes.size();
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 100);
        continue;
      }
      return;  // the terminal is gone; nothing useful left to do
    }
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

TtyModes::TtyModes() { ::tcgetattr(STDIN_FILENO, &gSaved); }

TtyModes::~TtyModes() {
  if (!gTaken) return;
  WriteAll(STDOUT_FILENO, std::string_view(gReset, gResetLength));
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &gSaved);
  gTaken = 0;  // only now: a signal before this gives the terminal back once more, harmlessly
}

int TtyModes::SavedErase() const { return gSaved.c_cc[VERASE]; }

void TtyModes::Take(const std::string& init, const std::string& reset) {
  if (init.size() >= sizeof gInit || reset.size() >= sizeof gReset)
    throw TerminalError("terminal set-up strings are too long");
  std::copy(init.begin(), init.end(), gInit);
  gInitLength = init.size();
  std::copy(reset.begin(), reset.end(), gReset);
  gResetLength = reset.size();
  gRaw = RawModes(gSaved);
  gTaken = 1;  // before the modes change: a signal from here on finds them to give back
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &gRaw);
  WriteAll(STDOUT_FILENO, init);
}

bool TtyModes::OutputTranslatesNewlines() {
  termios output{};
  return ::tcgetattr(STDOUT_FILENO, &output) != 0 || (output.c_oflag & OPOST) != 0;
}

// TCSANOW: TCSADRAIN would wait for the output to drain, for good on a stalled link. What was
// written is already through the tty's output processing, so the new modes do not touch it.
void GiveBackFromHandler() {
  if (!gTaken) return;
  WriteBounded(STDOUT_FILENO, gReset, gResetLength);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &gSaved);
}

bool TerminalTaken() { return gTaken != 0; }

void TakeAgainFromHandler() {
  if (!gTaken) return;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &gRaw);
  WriteBounded(STDOUT_FILENO, gInit, gInitLength);
}

}  // namespace lumeck::tui

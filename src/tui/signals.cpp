#include "tui/signals.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "tui/terminal_error.h"
#include "tui/tty_modes.h"

namespace lumeck::tui {

namespace {

int gWakeWrite = -1;
volatile sig_atomic_t gRedraw = 0;

// The keys the terminal turns into signals while its modes are given back for a stop, as the
// raw modes deliver them at any other time; a flag each while one waits to be taken.
struct SignalKey {
  int Signal;
  KeyCode Key;
};
constexpr SignalKey kSignalKeys[] = {{SIGINT, key::kCtrlC}, {SIGQUIT, key::kCtrlBackslash}};
volatile sig_atomic_t gKeyWaiting[std::size(kSignalKeys)] = {};

void Wake() {
  const char byte = 1;
  if (gWakeWrite >= 0) {
    [[maybe_unused]] const ssize_t n = ::write(gWakeWrite, &byte, 1);
  }
}

extern "C" void OnEndSignal(int signal);
extern "C" void OnSignalKey(int signal, siginfo_t* info, void* context);
extern "C" void OnCrash(int signal);
extern "C" void OnResize(int signal);
extern "C" void OnStop(int signal);

struct Handled {
  int Signal;
  void (*Handler)(int);
  int Flags;
  void (*InfoHandler)(int, siginfo_t*, void*) = nullptr;  // with SA_SIGINFO, in place of Handler
};
// A crash handler may meet its own signal again (SA_NODEFER); the others run one at a time.
constexpr int kCrash = SA_RESETHAND | SA_NODEFER;
constexpr Handled kHandled[] = {{SIGTERM, OnEndSignal, 0},
                                {SIGHUP, OnEndSignal, 0},
                                {SIGQUIT, nullptr, SA_SIGINFO, OnSignalKey},
                                {SIGINT, nullptr, SA_SIGINFO, OnSignalKey},
                                {SIGSEGV, OnCrash, kCrash},
                                {SIGABRT, OnCrash, kCrash},
                                {SIGBUS, OnCrash, kCrash},
                                {SIGFPE, OnCrash, kCrash},
                                {SIGILL, OnCrash, kCrash},
                                {SIGWINCH, OnResize, SA_RESTART},
                                {SIGTSTP, OnStop, SA_RESTART}};

// Async-signal-safe: OnStop puts itself back with it.
void Install(const Handled& h, struct sigaction* previous) {
  struct sigaction action {};
  if (h.InfoHandler != nullptr) {
    action.sa_sigaction = h.InfoHandler;
  } else {
    action.sa_handler = h.Handler;
  }
  action.sa_flags = h.Flags;
  sigemptyset(&action.sa_mask);
  if ((h.Flags & SA_NODEFER) == 0)
    for (const Handled& other : kHandled)
      if ((other.Flags & SA_NODEFER) == 0) sigaddset(&action.sa_mask, other.Signal);
  ::sigaction(h.Signal, &action, previous);
}

void SetDefault(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

// The signal again, with its default action. It is blocked while its handler runs (unless
// SA_NODEFER), so it waits until it is unblocked.
[[noreturn]] void DieOf(int signal) {
  SetDefault(signal);
  ::raise(signal);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::_exit(128 + signal);  // not reached
}

extern "C" void OnEndSignal(int signal) {
  GiveBackFromHandler();
  if (signal == SIGQUIT) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
  }
  DieOf(signal);
}

// The terminal's own Ctrl+C and Ctrl+\ reach the program as SIGINT and SIGQUIT only in the
// moments around a stop, when its modes are given back (just before the stop takes hold, while
// the shell has not yet taken the terminal, and just after fg): each is its key, as the raw
// modes deliver it at any other time. Sent by kill(), either ends the program as the other end
// signals do.
extern "C" void OnSignalKey(int signal, siginfo_t* info, void*) {
  if (info != nullptr && info->si_code == SI_KERNEL && TerminalTaken()) {
    const int saved = errno;
    for (std::size_t i = 0; i < std::size(kSignalKeys); ++i)
      if (kSignalKeys[i].Signal == signal) gKeyWaiting[i] = 1;
    Wake();
    errno = saved;
    return;
  }
  OnEndSignal(signal);
}

extern "C" void OnCrash(int signal) {
  GiveBackFromHandler();
  DieOf(signal);
}

extern "C" void OnResize(int) {
  const int saved = errno;
  Wake();
  errno = saved;
}

extern "C" void OnStop(int signal) {
  const int saved = errno;
  GiveBackFromHandler();
  SetDefault(signal);
  ::raise(signal);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the stop happens here
  // Continued: this handler back as it was installed, the terminal taken again, all redrawn.
  for (const Handled& h : kHandled)
    if (h.Signal == signal) Install(h, nullptr);
  TakeAgainFromHandler();
  gRedraw = 1;
  Wake();
  errno = saved;
}

// The parent, process group and session of `pid`, from /proc. Read without iostreams, which
// would bring their whole library into the program for these few bytes.
struct ProcessIds {
  pid_t Parent = 0, Group = 0, Session = 0;
};
std::optional<ProcessIds> IdsOf(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // The command name is at most 64 bytes; the fields wanted follow it closely.
  char buffer[512];
  std::size_t length = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer + length, sizeof buffer - length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    length += static_cast<std::size_t>(n);
    if (length == sizeof buffer) break;
  }
  ::close(fd);
  const std::string_view stat(buffer, length);
  // After the command name, which may hold anything but ends at the last ')': " S PPID PGRP SID".
  const std::size_t end = stat.rfind(')');
  if (end == std::string_view::npos || end + 4 > stat.size()) return std::nullopt;
  const char* next = stat.data() + end + 4;  // past ") S "
  const char* const last = stat.data() + stat.size();
  ProcessIds ids;
  for (pid_t* field : {&ids.Parent, &ids.Group, &ids.Session}) {
    while (next < last && *next == ' ') ++next;
    const auto [stop, error] = std::from_chars(next, last, *field);
    if (error != std::errc()) return std::nullopt;
    next = stop;
  }
  return ids;
}

// The kernel ignores a stop of an orphaned process group: no process of the group has a parent
// in another group of the same session, a shell that could continue it. Our line of ancestors
// in the group is what counts here; where it cannot be read the stop is tried (and a stop that
// is ignored only draws the screen again).
bool ProcessGroupOrphaned() {
  const pid_t group = ::getpgrp();
  const pid_t session = ::getsid(0);
  pid_t pid = ::getpid();
  for (int depth = 0; depth < 64; ++depth) {
    const std::optional<ProcessIds> self = IdsOf(pid);
    if (!self) return false;
    const std::optional<ProcessIds> parent = IdsOf(self->Parent);
    if (!parent) return self->Parent <= 1;  // init continues no one
    if (parent->Group != group) return parent->Session != session;
    pid = self->Parent;
  }
  return false;
}

}  // namespace

SignalHandlers::SignalHandlers() : previous_(std::size(kHandled)) {
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) throw TerminalError("cannot create a pipe");
  gWakeWrite = wake_[1];
  for (std::size_t i = 0; i < std::size(kHandled); ++i) {
    // A stop ignored from the start stays ignored, whoever sends it.
    if (kHandled[i].Signal == SIGTSTP) {
      ::sigaction(SIGTSTP, nullptr, &previous_[i]);
      if (previous_[i].sa_handler == SIG_IGN) {
        stopIgnored_ = true;
        continue;
      }
    }
    Install(kHandled[i], &previous_[i]);
  }
}

SignalHandlers::~SignalHandlers() {
  for (std::size_t i = 0; i < std::size(kHandled); ++i)
    ::sigaction(kHandled[i].Signal, &previous_[i], nullptr);
  gWakeWrite = -1;
  ::close(wake_[0]);
  ::close(wake_[1]);
}

void SignalHandlers::DrainWake() const {
  char drain[64];
  while (::read(wake_[0], drain, sizeof drain) > 0) {
  }
}

bool SignalHandlers::RedrawWanted() { return gRedraw != 0; }

std::optional<KeyCode> SignalHandlers::TakeSignalKey() {
  for (std::size_t i = 0; i < std::size(kSignalKeys); ++i)
    if (gKeyWaiting[i] != 0) {
      gKeyWaiting[i] = 0;
      return kSignalKeys[i].Key;
    }
  return std::nullopt;
}
void SignalHandlers::RedrawTaken() { gRedraw = 0; }

bool SignalHandlers::CanStop() const { return !stopIgnored_ && !ProcessGroupOrphaned(); }

void SignalHandlers::StopGroup() { ::kill(0, SIGTSTP); }

}  // namespace lumeck::tui

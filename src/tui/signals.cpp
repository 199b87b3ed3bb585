#include "tui/signals.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "tui/terminal_error.h"
#include "tui/tty_modes.h"

namespace lumeck::tui {

namespace {

int gWakeWrite = -1;
volatile sig_atomic_t gRedraw = 0;

void Wake() {
  const char byte = 1;
  if (gWakeWrite >= 0) {
    [[maybe_unused]] const ssize_t n = ::write(gWakeWrite, &byte, 1);
  }
}

extern "C" void OnEndSignal(int signal);
extern "C" void OnCrash(int signal);
extern "C" void OnResize(int signal);
extern "C" void OnStop(int signal);

struct Handled {
  int Signal;
  void (*Handler)(int);
  int Flags;
};
// A crash handler may meet its own signal again (SA_NODEFER); the others run one at a time.
constexpr int kCrash = SA_RESETHAND | SA_NODEFER;
constexpr Handled kHandled[] = {
    {SIGTERM, OnEndSignal, 0},        {SIGHUP, OnEndSignal, 0},     {SIGQUIT, OnEndSignal, 0},
    {SIGINT, OnEndSignal, 0},         {SIGSEGV, OnCrash, kCrash},   {SIGABRT, OnCrash, kCrash},
    {SIGBUS, OnCrash, kCrash},        {SIGFPE, OnCrash, kCrash},    {SIGILL, OnCrash, kCrash},
    {SIGWINCH, OnResize, SA_RESTART}, {SIGTSTP, OnStop, SA_RESTART}};

// Async-signal-safe: OnStop puts itself back with it.
void Install(const Handled& h, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = h.Handler;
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

// The parent, process group and session of `pid`, from /proc.
struct ProcessIds {
  pid_t Parent = 0, Group = 0, Session = 0;
};
std::optional<ProcessIds> IdsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return std::nullopt;
  // After the command name, which may hold anything but ends at the last ')'.
  const std::size_t end = stat.rfind(')');
  if (end == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(end + 1));
  char state = 0;
  ProcessIds ids;
  if (!(fields >> state >> ids.Parent >> ids.Group >> ids.Session)) return std::nullopt;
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
    Install(kHandled[i], &previous_[i]);
    if (kHandled[i].Signal == SIGTSTP && previous_[i].sa_handler == SIG_IGN) stopIgnored_ = true;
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
void SignalHandlers::RedrawTaken() { gRedraw = 0; }

bool SignalHandlers::CanStop() const { return !stopIgnored_ && !ProcessGroupOrphaned(); }

void SignalHandlers::StopGroup() { ::kill(0, SIGTSTP); }

}  // namespace lumeck::tui

/*
 * Runs a program on its own pseudo-terminal and times and measures it from the master side. The
 * constructor sizes the terminal and spawns the program; after that the caller alternates sending
 * keys with reading until the output pauses. Each read that brings bytes moves the time stamp from
 * which the start-up time is computed. Memory has to be read while the program still runs, before
 * waiting for its end.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace lumeck::bench {

namespace {

// The pointers borrow the strings' storage, so the strings must outlive the spawn call. The
// closing null marks the end of the array for exec.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + " failed");
}

}  // namespace

PtySession::PtySession(const std::vector<std::string>& argv, const std::string& dir, int rows,
                       int columns, const std::vector<std::string>& env, bool quietErrors) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  Check(master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0, "posix_openpt");
  const std::string slave = ::ptsname(master_);
  Resize(rows, columns);

  // posix_spawn, not fork: the program's peak memory must not include a copy of this one.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // Blocked and ignored signals survive an exec, so both are reset lest the program inherit this
  // process's settings.
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  // The first terminal a new session leader opens becomes its controlling terminal.
  posix_spawn_file_actions_addopen(&actions, 0, slave.c_str(), O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, 0, 1);
  if (quietErrors)
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  else
    posix_spawn_file_actions_adddup2(&actions, 0, 2);
  auto args = Pointers(argv);
  auto envp = Pointers(env);
  // Taken before the spawn, so process creation counts in the time; without any output the result
  // stays 0.
  start_ = lastByte_ = Clock::now();
  const int rc = ::posix_spawnp(&pid_, argv[0].c_str(), &actions, &attr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  Check(rc == 0, "posix_spawn");
}

// An already reaped pid may belong to another process by now, hence the check before killing.
PtySession::~PtySession() {
  if (!reaped_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
}

// Each read restarts the quiet period: with quietMs 250 and output at 0, 200 and 400 ms, it
// returns at about 650 ms. limitMs bounds the whole call, even if output never pauses.
std::string PtySession::ReadUntilQuiet(int quietMs, int limitMs) {
  std::string out;
  const auto limit = Clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    const auto now = Clock::now();
    if (now >= limit) break;
    const int wait = static_cast<int>(std::min<long long>(
        quietMs, std::chrono::duration_cast<std::chrono::milliseconds>(limit - now).count()));
    pollfd p{master_, POLLIN, 0};
    const int n = ::poll(&p, 1, wait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // quiet long enough
    char buffer[65536];
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    // On Linux the master reports an error, not end of file, once the last slave descriptor is
    // closed.
    if (got <= 0) break;  // the program closed its terminal
    out.append(buffer, static_cast<std::size_t>(got));
    lastByte_ = Clock::now();
  }
  return out;
}

void PtySession::Send(std::string_view bytes) {
  Check(::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
        "write to the terminal");
}

void PtySession::Resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  Check(::ioctl(master_, TIOCSWINSZ, &size) == 0, "TIOCSWINSZ");
}

double PtySession::MillisecondsToLastByte() const {
  return std::chrono::duration<double, std::milli>(lastByte_ - start_).count();
}

// VmHWM is the kernel's high-water mark of resident memory. An ended process has no such line,
// which gives 0.
long PtySession::PeakRssKiB() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Returns the raw waitpid status, to be decoded with WIFEXITED and the like; a program killed at
// the limit shows up as ended by a signal.
int PtySession::Wait(int limitMs, const std::function<void(const std::string&)>& sink) {
  int status = -1;
  const auto limit = Clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    // Keep the terminal drained so the program can finish writing.
    const std::string out = ReadUntilQuiet(20, 50);
    if (sink) sink(out);
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // What it wrote between the last read and its end is still in the terminal.
      if (sink) sink(ReadUntilQuiet(20, 200));
      break;
    }
    if (Clock::now() >= limit) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
  }
  reaped_ = true;
  return status;
}

}  // namespace lumeck::bench

#include "files/directory_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include "files/path_walk.h"

namespace lumeck::files {

namespace {

FlockCall flockCall = ::flock;

// How often a waiting Take tries again.
constexpr auto kRetryEvery = std::chrono::milliseconds(20);

// What /proc may say of a file, at most: its lock tables and status files are small, and a
// bound keeps a strange one from costing more.
constexpr std::size_t kProcFileBound = 1 << 20;

// The bytes of a file under /proc, up to the bound; none when it cannot be read.
std::optional<std::string> ReadProcFile(const std::string& path) {
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!file.Valid()) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  while (bytes.size() < kProcFileBound) {
    const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

// One lock as /proc/locks and the "lock:" lines of /proc/PID/fdinfo show it:
// "1: FLOCK  ADVISORY  WRITE 1234 fe:01:5678 0 EOF", a waiter with "->" before the kind.
struct LockLine {
  bool Flock = false;
  bool Exclusive = false;
  bool Waiting = false;
  long Pid = 0;
  unsigned Major = 0;
  unsigned Minor = 0;
  unsigned long long Inode = 0;

  bool Of(const struct stat& status) const {
    return Major == major(status.st_dev) && Minor == minor(status.st_dev) &&
           Inode == static_cast<unsigned long long>(status.st_ino);
  }
};

std::optional<LockLine> ParseLockLine(std::string_view text) {
  std::istringstream words{std::string(text)};
  std::string number;
  std::string kind;
  std::string mode;
  std::string access;
  std::string where;
  LockLine line;
  if (!(words >> number >> kind)) return std::nullopt;
  if (kind == "->") {
    line.Waiting = true;
    if (!(words >> kind)) return std::nullopt;
  }
  if (!(words >> mode >> access >> line.Pid >> where)) return std::nullopt;
  line.Flock = kind == "FLOCK";
  line.Exclusive = access == "WRITE";
  unsigned long long majorNumber = 0;
  unsigned long long minorNumber = 0;
  char end = 0;
  if (std::sscanf(where.c_str(), "%llx:%llx:%llu%c", &majorNumber, &minorNumber, &line.Inode,
                  &end) != 3)
    return std::nullopt;
  line.Major = static_cast<unsigned>(majorNumber);
  line.Minor = static_cast<unsigned>(minorNumber);
  return line;
}

// The lock lines of a /proc/PID/fdinfo/FD file: the locks that this very open file holds.
std::vector<LockLine> FdinfoLocks(const std::string& path) {
  std::vector<LockLine> locks;
  const std::optional<std::string> info = ReadProcFile(path);
  if (!info) return locks;
  std::istringstream lines(*info);
  constexpr std::string_view kLockField = "lock:";
  for (std::string text; std::getline(lines, text);)
    if (text.starts_with(kLockField))
      if (const std::optional<LockLine> line = ParseLockLine(text.substr(kLockField.size())))
        locks.push_back(*line);
  return locks;
}

// The descriptor numbers open in the process `pid` ("self" for this one); none when they cannot
// be listed. `denied` tells whether that was for want of permission.
std::optional<std::vector<int>> OpenDescriptors(const std::string& pid, bool* denied = nullptr) {
  const DirectoryStream dir(::opendir(("/proc/" + pid + "/fd").c_str()));
  if (!dir.Valid()) {
    if (denied != nullptr) *denied = errno == EACCES || errno == EPERM;
    return std::nullopt;
  }
  const int own = ::dirfd(dir.Get());
  std::vector<int> descriptors;
  while (const dirent* entry = ::readdir(dir.Get())) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0') continue;
    if (pid == "self" && fd == own) continue;
    descriptors.push_back(static_cast<int>(fd));
  }
  return descriptors;
}

// True when a descriptor of this process, other than `skip`, is of the directory `status`
// describes and its open file holds an exclusive flock on it. Such a descriptor came from the
// caller (flock(1) passes its descriptor to the command it runs): the lock is the caller's and
// this run is inside it. /proc/self/fdinfo shows a flock only on the open file that holds it,
// so a descriptor of the same directory opened anew never counts.
bool InheritedDescriptorHoldsLock(const struct stat& status, int skip) {
  const std::optional<std::vector<int>> descriptors = OpenDescriptors("self");
  if (!descriptors) return false;
  for (const int fd : *descriptors) {
    struct stat st {};
    if (fd == skip || ::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || !SameInode(st, status))
      continue;
    for (const LockLine& lock : FdinfoLocks("/proc/self/fdinfo/" + std::to_string(fd)))
      if (lock.Flock && lock.Exclusive && !lock.Waiting && lock.Of(status)) return true;
  }
  return false;
}

// True unless a look at the descriptors of `pid` shows that none of them holds the flock: the
// pid /proc/locks gives is the one that took the lock, which may since have ended and its number
// gone to an unrelated process. Where its descriptors may not be looked at, the system's word
// stands.
bool MayHold(const std::string& pid, const struct stat& status) {
  bool denied = false;
  const std::optional<std::vector<int>> descriptors = OpenDescriptors(pid, &denied);
  if (!descriptors) return denied;
  for (const int fd : *descriptors)
    for (const LockLine& lock : FdinfoLocks("/proc/" + pid + "/fdinfo/" + std::to_string(fd)))
      if (lock.Flock && !lock.Waiting && lock.Of(status)) return true;
  return false;
}

// The effective user of the process whose /proc/PID/status is `text`.
std::optional<uid_t> EffectiveUser(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("Uid:")) continue;
    std::istringstream ids(line.substr(4));
    unsigned long real = 0;
    unsigned long effective = 0;
    if (ids >> real >> effective) return static_cast<uid_t>(effective);
  }
  return std::nullopt;
}

}  // namespace

void SetFlockCallForTesting(FlockCall call) { flockCall = call != nullptr ? call : ::flock; }

DirectoryLock DirectoryLock::Take(int waitMilliseconds, CallersLock callers) {
  Descriptor directory(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory.Valid()) {
    // Without a descriptor there is nothing to lock by, and a writer must not go on unlocked.
    DirectoryLock refused({}, LockOutcome::Unreadable);
    refused.error_ = errno;
    return refused;
  }
  struct stat status {};
  ::fstat(directory.Get(), &status);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  for (;;) {
    if (flockCall(directory.Get(), LOCK_EX | LOCK_NB) == 0)
      return DirectoryLock(std::move(directory), LockOutcome::Taken);
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) return DirectoryLock({}, LockOutcome::Unsupported);
    if (callers == CallersLock::Counts && InheritedDescriptorHoldsLock(status, directory.Get()))
      return DirectoryLock({}, LockOutcome::HeldByCaller);
    if (std::chrono::steady_clock::now() >= deadline) {
      DirectoryLock busy({}, LockOutcome::Busy);
      busy.status_ = status;
      return busy;
    }
    std::this_thread::sleep_for(kRetryEvery);
  }
}

std::optional<LockHolder> DirectoryLock::Holder() const {
  if (outcome_ != LockOutcome::Busy) return std::nullopt;
  const std::optional<std::string> table = ReadProcFile("/proc/locks");
  if (!table) return std::nullopt;
  std::istringstream lines(*table);
  for (std::string text; std::getline(lines, text);) {
    const std::optional<LockLine> lock = ParseLockLine(text);
    // A pid of 0 is a holder outside this pid namespace.
    if (!lock || !lock->Flock || lock->Waiting || lock->Pid <= 0 || !lock->Of(status_)) continue;
    const std::string pid = std::to_string(lock->Pid);
    const std::optional<std::string> command = ReadProcFile("/proc/" + pid + "/comm");
    const std::optional<std::string> processStatus = ReadProcFile("/proc/" + pid + "/status");
    if (!command || !processStatus || !MayHold(pid, status_)) continue;
    const std::optional<uid_t> user = EffectiveUser(*processStatus);
    if (!user) continue;
    std::string name = *command;
    if (name.ends_with('\n')) name.pop_back();
    return LockHolder{.Pid = static_cast<pid_t>(lock->Pid), .Command = name, .User = *user};
  }
  return std::nullopt;
}

}  // namespace lumeck::files

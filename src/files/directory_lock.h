#pragma once
// One interactive session per directory: an flock on the directory itself.
#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

#include "files/descriptor.h"

namespace lumeck::files {

// Taken: this run holds the lock. HeldByCaller: a descriptor this process inherited holds it
// (a script's `flock DIR COMMAND`), so the run goes on under that lock. Busy: someone else holds
// it. Unreadable: the directory cannot be opened to lock it by (Error() says why). Unsupported:
// the file system cannot lock.
enum class LockOutcome { Taken, HeldByCaller, Busy, Unreadable, Unsupported };

// Whether a lock held through a descriptor this process inherited counts as the run's own.
enum class CallersLock { KeepsOut, Counts };

inline constexpr const char* kDirectoryBusy = "another Lumeck is editing this directory";
inline constexpr const char* kDirectoryUnreadable =
    "cannot lock this directory: it cannot be read (give it read permission, or run elsewhere)";
// What goes before the reason where the directory cannot be opened for another cause.
inline constexpr const char* kCannotLockDirectory = "cannot lock this directory: ";

// The process that took a lock, as the system tells it.
struct LockHolder {
  pid_t Pid = 0;
  std::string Command;  // its name as /proc gives it, unescaped
  uid_t User = 0;
};

// An exclusive flock on the current directory itself, through a read-only descriptor of ".";
// no lock file, so nothing new appears in the directory. Held while the object lives; the system
// drops it on any end of the process, kill -9 included. The same directory reached by another
// path is the same lock, and any other holder of it (flock . in a script) keeps a session out.
class DirectoryLock {
 public:
  // Non-blocking when waitMilliseconds is 0; otherwise retries until that much time passed.
  static DirectoryLock Take(int waitMilliseconds = 0, CallersLock callers = CallersLock::KeepsOut);

  LockOutcome Outcome() const { return outcome_; }
  // The system's error number when the outcome is Unreadable.
  int Error() const { return error_; }
  // Who holds the lock when it was Busy and the system tells it (/proc/locks, then /proc/PID);
  // none when it does not, or that process is gone.
  std::optional<LockHolder> Holder() const;

 private:
  DirectoryLock(Descriptor directory, LockOutcome outcome) noexcept
      : directory_(std::move(directory)), outcome_(outcome) {}

  Descriptor directory_;  // held open only while it holds the lock
  LockOutcome outcome_ = LockOutcome::Unsupported;
  int error_ = 0;
  struct stat status_ {};  // of the directory, when it could be opened
};

// The call that takes the lock, flock(2) unless a test puts a stand-in here to see how a file
// system that cannot lock is met; nullptr puts flock back.
using FlockCall = int (*)(int fd, int operation);
void SetFlockCallForTesting(FlockCall call);

}  // namespace lumeck::files

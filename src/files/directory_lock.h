#pragma once
// One interactive session per directory: an flock on the directory itself.
#include <utility>

#include "files/descriptor.h"

namespace lumeck::files {

enum class LockOutcome { Taken, Busy, Unsupported };

inline constexpr const char* kDirectoryBusy = "another Lumeck is editing this directory";

// An exclusive flock on the current directory itself, through a read-only descriptor of ".";
// no lock file, so nothing new appears in the directory. Held while the object lives; the system
// drops it on any end of the process, kill -9 included. The same directory reached by another
// path is the same lock, and any other holder of it (flock . in a script) keeps a session out.
class DirectoryLock {
 public:
  // Non-blocking when waitMilliseconds is 0; otherwise retries until that much time passed.
  static DirectoryLock Take(int waitMilliseconds = 0);

  LockOutcome Outcome() const { return outcome_; }

  DirectoryLock(DirectoryLock&& other) noexcept = default;
  DirectoryLock& operator=(DirectoryLock&& other) noexcept = default;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock() = default;

 private:
  DirectoryLock(Descriptor directory, LockOutcome outcome)
      : directory_(std::move(directory)), outcome_(outcome) {}

  Descriptor directory_;
  LockOutcome outcome_ = LockOutcome::Unsupported;
};

// The call that takes the lock, flock(2) unless a test puts a stand-in here to see how a file
// system that cannot lock is met; nullptr puts flock back.
using FlockCall = int (*)(int fd, int operation);
void SetFlockCallForTesting(FlockCall call);

}  // namespace lumeck::files

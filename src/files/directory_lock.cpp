/*
 * Takes an flock on the current directory and ties it to the life of a DirectoryLock, whose
 * destructor closes the descriptor and so drops the lock. Take goes through the replaceable
 * flockCall.
 */
#include "files/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace lumeck::files {

namespace {

FlockCall flockCall = ::flock;

// How often a waiting Take tries again.
constexpr auto kRetryEvery = std::chrono::milliseconds(20);

}  // namespace

void SetFlockCallForTesting(FlockCall call) { flockCall = call != nullptr ? call : ::flock; }

DirectoryLock DirectoryLock::Take(int waitMilliseconds) {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A directory that cannot be opened gives nothing to lock by; what is read in it next reports
  // the cause.
  if (fd < 0) return DirectoryLock(-1, LockOutcome::Unsupported);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  for (;;) {
    if (flockCall(fd, LOCK_EX | LOCK_NB) == 0) return DirectoryLock(fd, LockOutcome::Taken);
    const int error = errno;
    // A signal is no answer about the lock, so the try is repeated at once.
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) {
      ::close(fd);
      return DirectoryLock(-1, LockOutcome::Unsupported);
    }
    // Tested after a try, so a wait of 0 still makes one. With 50 ms, tries fall near 0, 20, 40
    // and 60 ms, then Busy.
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return DirectoryLock(-1, LockOutcome::Busy);
    }
    std::this_thread::sleep_for(kRetryEvery);
  }
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : fd_(other.fd_), outcome_(other.outcome_) {
  // Otherwise both objects would close the same descriptor, and the first to go would drop the
  // lock.
  other.fd_ = -1;
}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    outcome_ = other.outcome_;
    other.fd_ = -1;
  }
  return *this;
}

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace lumeck::files

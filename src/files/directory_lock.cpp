#include "files/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>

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
  Descriptor directory(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A directory that cannot be opened gives nothing to lock by; what is read in it next reports
  // the cause.
  if (!directory.Valid()) return DirectoryLock({}, LockOutcome::Unsupported);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  for (;;) {
    if (flockCall(directory.Get(), LOCK_EX | LOCK_NB) == 0)
      return DirectoryLock(std::move(directory), LockOutcome::Taken);
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) return DirectoryLock({}, LockOutcome::Unsupported);
    if (std::chrono::steady_clock::now() >= deadline) return DirectoryLock({}, LockOutcome::Busy);
    std::this_thread::sleep_for(kRetryEvery);
  }
}

}  // namespace lumeck::files

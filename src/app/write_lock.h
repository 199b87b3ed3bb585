#pragma once
// The directory's lock as a run takes it: held from before the first read to after the last
// save, so that a session or another script editing the same directory is never written over.
#include <optional>

#include "app/outcome.h"
#include "files/directory_lock.h"

namespace lumeck::app {

// Long enough that two scripts started together both get through.
inline constexpr int kLockWaitMilliseconds = 5000;
// The tests' seam: LUMECK_TEST_LOCK_WAIT_MS, when it is a number below the wait, shortens it, so
// that the end-to-end tests wait the real five seconds once rather than at every busy lock. It
// never lengthens the wait.
int LockWaitMilliseconds(const char* shorter);

// Takes the lock into `lock` for a run without a terminal that writes, waiting for it up to
// five seconds; a lock the caller holds (the run is inside its `flock DIR COMMAND`) is the run's
// own. Refused: the outcome to end with (see RefusedLock). Where the file system cannot lock,
// the run goes on without it.
std::optional<Outcome> TakeWriteLock(std::optional<files::DirectoryLock>& lock);

// What a run that writes ends with when `lock` was not had: busy, exit status 75 and the holder
// named where the system tells it; a directory that cannot be opened to lock it, exit status 1.
// None when the run may go on.
std::optional<Outcome> RefusedLock(const files::DirectoryLock& lock);

}  // namespace lumeck::app

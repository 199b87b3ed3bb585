/*
 * Turns a busy directory lock into an outcome that ends the run.
 */
#include "app/write_lock.h"

#include <string>

#include "app/exit_status.h"

namespace lumeck::app {

std::optional<Outcome> TakeWriteLock(std::optional<files::DirectoryLock>& lock) {
  // Stored in the caller's optional, so that the lock outlasts this call.
  lock = files::DirectoryLock::Take(kLockWaitMilliseconds);
  if (lock->Outcome() == files::LockOutcome::Busy)
    return Outcome{kExitFailure, "", std::string("lumeck: ") + files::kDirectoryBusy + "\n"};
  return std::nullopt;
}

}  // namespace lumeck::app

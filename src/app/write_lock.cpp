#include "app/write_lock.h"

#include <string>

namespace lumeck::app {

std::optional<Outcome> TakeWriteLock(std::optional<files::DirectoryLock>& lock) {
  lock = files::DirectoryLock::Take(kLockWaitMilliseconds);
  if (lock->Outcome() == files::LockOutcome::Busy)
    return Outcome{1, "", std::string("lumeck: ") + files::kDirectoryBusy + "\n"};
  return std::nullopt;
}

}  // namespace lumeck::app

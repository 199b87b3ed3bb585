#pragma once
// The directory's lock as a run without a terminal that writes takes it: held from before the
// first read to after the last save, so that a session or another script editing the same
// directory is never written over.
#include <optional>

#include "app/outcome.h"
#include "files/directory_lock.h"

namespace lumeck::app {

// Long enough that two scripts started together both get through.
inline constexpr int kLockWaitMilliseconds = 5000;

// Takes the lock into `lock`, waiting for it up to five seconds. Busy: the outcome to end with,
// exit status 1. Where the file system cannot lock, the run goes on without it.
std::optional<Outcome> TakeWriteLock(std::optional<files::DirectoryLock>& lock);

}  // namespace lumeck::app

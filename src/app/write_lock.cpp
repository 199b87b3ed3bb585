/*
 * Takes the directory's lock for a run that writes and turns a refusal into the outcome to end
 * with. The wait is settled first, then the lock is taken into the caller's variable, then its
 * state is judged by RefusedLock, which also serves a lock taken elsewhere.
 */
#include "app/write_lock.h"

#include <pwd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/exit_status.h"
#include "text/printable.h"

namespace lumeck::app {

namespace {

// A user as ps names one: the account's name, or the number where there is none.
std::string UserName(uid_t user) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // getpwuid_r returns 0 for an unknown user too and leaves `found` null, so both are tested. The
  // name points into `buffer` and is copied out on return.
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return found->pw_name;
  return std::to_string(user);
}

// "held by pid N (COMMAND, user NAME)": what the holder is called is anyone's choice, so it is
// shown printably.
std::string HolderLine(const files::LockHolder& holder) {
  return "held by pid " + std::to_string(holder.Pid) + " (" + text::Printable(holder.Command) +
         ", user " + text::Printable(UserName(holder.User)) + ")\n";
}

}  // namespace

int LockWaitMilliseconds(const char* shorter) {
  // strtol would skip blanks and accept a sign; asking for a digit first rules out a negative
  // wait. "250" gives 250, while "250ms", "5000" and a number too large for a long give 5000.
  if (shorter == nullptr || *shorter < '0' || *shorter > '9') return kLockWaitMilliseconds;
  char* end = nullptr;
  const long wait = std::strtol(shorter, &end, 10);
  return *end == '\0' && wait < kLockWaitMilliseconds ? static_cast<int>(wait)
                                                      : kLockWaitMilliseconds;
}

std::optional<Outcome> TakeWriteLock(std::optional<files::DirectoryLock>& lock) {
  lock = files::DirectoryLock::Take(LockWaitMilliseconds(std::getenv("LUMECK_TEST_LOCK_WAIT_MS")),
                                    files::CallersLock::Counts);
  return RefusedLock(*lock);
}

std::optional<Outcome> RefusedLock(const files::DirectoryLock& lock) {
  switch (lock.Outcome()) {
    case files::LockOutcome::Busy: {
      std::string message = std::string("lumeck: ") + files::kDirectoryBusy + "\n";
      // The holder may be unknown; the busy message then stands alone.
      if (const std::optional<files::LockHolder> holder = lock.Holder())
        message += HolderLine(*holder);
      return Outcome{kExitTemporaryFailure, "", message};
    }
    case files::LockOutcome::Unreadable: {
      const bool denied = lock.Error() == EACCES || lock.Error() == EPERM;
      return Outcome{
          kExitFailure, "",
          std::string("lumeck: ") +
              (denied ? std::string(files::kDirectoryUnreadable)
                      : files::kCannotLockDirectory + std::string(std::strerror(lock.Error()))) +
              "\n"};
    }
    case files::LockOutcome::Taken:
    case files::LockOutcome::HeldByCaller:
    case files::LockOutcome::Unsupported:
      break;
  }
  return std::nullopt;
}

}  // namespace lumeck::app

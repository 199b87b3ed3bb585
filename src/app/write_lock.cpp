#include "app/write_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

namespace lumeck::app {

WriteLock::WriteLock(WriteLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

WriteLock& WriteLock::operator=(WriteLock&& other) noexcept {
  std::swap(descriptor_, other.descriptor_);
  return *this;
}

WriteLock::~WriteLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::optional<Outcome> WriteLock::Take(WriteLock& lock) {
  // An exclusive flock on the directory itself, as the interactive session takes it.
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMilliseconds);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      lock.descriptor_ = fd;
      return std::nullopt;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      ::close(fd);
      return std::nullopt;  // no locks here: go on without
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return Outcome{1, "", std::string("lumeck: ") + kDirectoryBusy + "\n"};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace lumeck::app

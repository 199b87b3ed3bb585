/*
 * Forks children that act for a test, so a crash, a resource limit or a changed user stays out of
 * the test process. One kind runs a function and hands its result back through the exit status.
 * The other sits on a directory lock, with two pipes telling each side when the other is ready or
 * done.
 */
#include "support/child.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace lumeck::test {

int RunInChild(const std::function<int()>& fn, ChildOptions options) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (options.dropPrivileges && ::geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      // Both the chown and the setgid need root, so setuid comes last; after it the process could
      // do neither.
      if (::chown(".", kNobody, kNobody) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        std::_Exit(120);
    }
    if (options.fileSizeLimit >= 0) {
      // By default SIGXFSZ would kill the child at the limit; ignored, it lets the write return an
      // error that the code under test can handle.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                         static_cast<rlim_t>(options.fileSizeLimit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(121);
    }
    int result = 122;
    try {
      result = fn();
    } catch (...) {
      result = 123;
    }
    // _Exit skips atexit handlers and leaves stdio buffers copied from the parent unflushed, so
    // nothing pending there is printed twice.
    std::_Exit(result);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) < 0) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

LockInOtherProcess::LockInOtherProcess() {
  int ready[2];
  int release[2];
  if (::pipe(ready) != 0 || ::pipe(release) != 0) std::abort();
  pid_ = ::fork();
  if (pid_ < 0) std::abort();
  if (pid_ == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    const int directory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const char taken = directory >= 0 && ::flock(directory, LOCK_EX) == 0 ? 'y' : 'n';
    if (::write(ready[1], &taken, 1) != 1) std::_Exit(1);
    char byte = 0;
    // The child closed its own copy of the write end, so this read returns 0 once the parent
    // closes release_.
    while (::read(release[0], &byte, 1) > 0) {
    }
    std::_Exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  release_ = release[1];
  char taken = 0;
  if (::read(ready[0], &taken, 1) != 1 || taken != 'y') std::abort();
  ::close(ready[0]);
}

void LockInOtherProcess::Release() {
  if (pid_ < 0) return;
  ::close(release_);
  // Waiting comes after the close, since the child ends only on that close; on return the lock is
  // gone.
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

const std::vector<SaveFault>& SaveFaults() {
  static const std::vector<SaveFault> faults = {
      {"read-only file", [] { ::chmod("tarno.ctl", 0444); }, {}},
      {"read-only directory", [] { ::chmod(".", 0555); }, {.dropPrivileges = true}},
      {"write limit", [] {}, {.fileSizeLimit = 100}},
  };
  return faults;
}

}  // namespace lumeck::test

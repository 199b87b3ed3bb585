/*
 * Forks, applies the requested limits in the child alone, runs the function there and folds the
 * wait status into one int for the parent. A fixed table of save failures pairs a setup step with
 * the limits it needs.
 */
#include "support/child.h"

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
      // The order matters: once setuid has given up root, chown and setgid would be refused.
      if (::chown(".", kNobody, kNobody) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        std::_Exit(120);
    }
    if (options.fileSizeLimit >= 0) {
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
    // _Exit skips destructors and exit handlers, so a TempDir copied by the fork doesn't delete
    // the parent's directory.
    std::_Exit(result);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) < 0) return -1;
  // A child killed by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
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

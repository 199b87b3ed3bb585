#pragma once
// Runs a piece of a test in a forked child, so that it can run under limits or as another user
// (root ignores permission bits) without touching the test process.
#include <sys/types.h>

#include <functional>
#include <vector>

namespace lumeck::test {

struct ChildOptions {
  bool dropPrivileges = false;  // as root: become nobody first (the working directory is lent)
  long fileSizeLimit = -1;      // RLIMIT_FSIZE in bytes; SIGXFSZ is ignored so writes fail
};

// The ways a save of tarno.ctl in the working directory is made to fail, each set up in the
// child before the save.
struct SaveFault {
  const char* name;
  void (*arrange)();
  ChildOptions options;
};
const std::vector<SaveFault>& SaveFaults();

// The child's exit status: fn's result, or 128 + the signal that ended it.
int RunInChild(const std::function<int()>& fn, ChildOptions options = {});

// An exclusive flock on the working directory held by a child process of its own, as another
// Lumeck or a script's `flock .` holds it: no descriptor of this process holds it. Held from the
// constructor's return until Release or the end of the object.
class LockInOtherProcess {
 public:
  LockInOtherProcess();
  ~LockInOtherProcess() { Release(); }
  LockInOtherProcess(const LockInOtherProcess&) = delete;
  LockInOtherProcess& operator=(const LockInOtherProcess&) = delete;

  pid_t Pid() const { return pid_; }
  void Release();

 private:
  pid_t pid_ = -1;
  int release_ = -1;  // the child holds the lock until this pipe closes
};

}  // namespace lumeck::test

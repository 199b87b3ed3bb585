#pragma once
// Runs a piece of a test in a forked child, so that it can run under limits or as another user
// (root ignores permission bits) without touching the test process.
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

}  // namespace lumeck::test

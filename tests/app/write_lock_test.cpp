// What a run ends with when the directory's lock is not had.
#include "app/write_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/exit_status.h"
#include "support/child.h"
#include "support/temp_dir.h"

namespace lumeck::app {
namespace {

// Busy: try again later (75), the holder named on a second line; a lock had is no refusal.
TEST(RefusedLock, ABusyLockIsATemporaryFailureThatNamesItsHolder) {
  test::TempDir dir;
  {
    test::LockInOtherProcess other;
    const std::optional<Outcome> refused = RefusedLock(files::DirectoryLock::Take());
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->Status, kExitTemporaryFailure);
    EXPECT_EQ(refused->Status, 75);
    const std::string first = "lumeck: another Lumeck is editing this directory\n";
    ASSERT_TRUE(refused->Err.starts_with(first)) << refused->Err;
    const std::string second = refused->Err.substr(first.size());
    EXPECT_TRUE(second.starts_with("held by pid " + std::to_string(other.Pid()) + " (")) << second;
    EXPECT_TRUE(second.ends_with(", user root)\n") || ::geteuid() != 0) << second;
    EXPECT_EQ(refused->Out, "");
  }
  EXPECT_FALSE(RefusedLock(files::DirectoryLock::Take()).has_value());
}

TEST(RefusedLock, ADirectoryThatCannotBeReadStopsAWriter) {
  test::TempDir dir;
  const int status = test::RunInChild(
      [] {
        if (::chmod(".", 0333) != 0) return 10;
        const std::optional<Outcome> refused = RefusedLock(files::DirectoryLock::Take());
        ::chmod(".", 0755);
        if (!refused || refused->Status != kExitFailure) return 11;
        return refused->Err ==
                       "lumeck: cannot lock this directory: it cannot be read (give it read "
                       "permission, or run elsewhere)\n"
                   ? 0
                   : 12;
      },
      {.dropPrivileges = true});
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace lumeck::app

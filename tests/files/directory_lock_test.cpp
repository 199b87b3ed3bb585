/*
 * Checks that DirectoryLock::Take gives the current directory to one holder at a time and reports
 * Taken, Busy or Unsupported. The rival is a second Take in the same process or an OtherHolder
 * with an flock of its own. The last case replaces the flock call for the whole process, so it has
 * to put the real one back before it ends.
 */
#include "files/directory_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "support/temp_dir.h"

namespace lumeck::files {
namespace {

// An flock of our own on `path`, as `flock .` in a script holds it.
class OtherHolder {
 public:
  // An flock belongs to the open file description, so this one conflicts with another open of the
  // directory even within one process.
  explicit OtherHolder(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~OtherHolder() { Release(); }
  OtherHolder(const OtherHolder&) = delete;
  OtherHolder& operator=(const OtherHolder&) = delete;
  // Closing the descriptor drops the lock; the -1 keeps the destructor from closing the same
  // number again.
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

TEST(DirectoryLock, OneHolderAtATimeAndNothingAppears) {
  test::TempDir dir;
  {
    DirectoryLock first = DirectoryLock::Take();
    EXPECT_EQ(first.Outcome(), LockOutcome::Taken);
    EXPECT_EQ(DirectoryLock::Take().Outcome(), LockOutcome::Busy);
    // Moved, it is still held; the moved-from object releases nothing.
    DirectoryLock moved = std::move(first);
    EXPECT_EQ(DirectoryLock::Take().Outcome(), LockOutcome::Busy);
  }
  EXPECT_EQ(DirectoryLock::Take().Outcome(), LockOutcome::Taken);
  EXPECT_EQ(dir.Listing(), "");
}

TEST(DirectoryLock, AnotherPathToTheDirectoryAndAScriptsFlockKeepItOut) {
  test::TempDir dir;
  std::filesystem::create_directory("real");
  std::filesystem::create_directory_symlink("real", "link");
  // The lock is taken through the link and tried from the real directory: both names lead to one
  // inode.
  OtherHolder script("link/.");
  ASSERT_EQ(::chdir("real"), 0);
  EXPECT_EQ(DirectoryLock::Take().Outcome(), LockOutcome::Busy);
  script.Release();
  EXPECT_EQ(DirectoryLock::Take().Outcome(), LockOutcome::Taken);
  ASSERT_EQ(::chdir(".."), 0);
}

TEST(DirectoryLock, WaitingTakesItOnceTheOtherLetsGo) {
  test::TempDir dir;
  OtherHolder script(".");
  EXPECT_EQ(DirectoryLock::Take(30).Outcome(), LockOutcome::Busy);
  std::thread release([&script] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    script.Release();
  });
  EXPECT_EQ(DirectoryLock::Take(10000).Outcome(), LockOutcome::Taken);
  release.join();
}

TEST(DirectoryLock, AFileSystemThatCannotLockGoesWithout) {
  test::TempDir dir;
  for (int error : {ENOLCK, EINVAL, EBADF}) {
    // Being static, it can be used by a lambda that captures nothing, which converts to a plain
    // function pointer.
    static int failWith;
    failWith = error;
    SetFlockCallForTesting([](int, int) {
      errno = failWith;
      return -1;
    });
    EXPECT_EQ(DirectoryLock::Take().Outcome(), LockOutcome::Unsupported) << error;
  }
  // The would-block answer is another holder, whatever call gave it.
  SetFlockCallForTesting([](int, int) {
    errno = EWOULDBLOCK;
    return -1;
  });
  EXPECT_EQ(DirectoryLock::Take().Outcome(), LockOutcome::Busy);
  SetFlockCallForTesting(nullptr);
  EXPECT_EQ(DirectoryLock::Take().Outcome(), LockOutcome::Taken);
}

}  // namespace
}  // namespace lumeck::files

#include "files/directory_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/child.h"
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

// A lock taken through a descriptor this process holds (as one inherited from `flock DIR
// COMMAND`) is the caller's: a run that lets it count goes on under it; a session does not.
// Only an exclusive flock held by that very open file counts: another descriptor of the same
// directory, or a shared lock, leaves the run waiting.
TEST(DirectoryLock, TheCallersLockCountsWhereAskedFor) {
  test::TempDir dir;
  {
    OtherHolder caller(".");
    EXPECT_EQ(DirectoryLock::Take(0, CallersLock::Counts).Outcome(), LockOutcome::HeldByCaller);
    EXPECT_EQ(DirectoryLock::Take(0, CallersLock::KeepsOut).Outcome(), LockOutcome::Busy);
    std::filesystem::create_directory("sub");
    ASSERT_EQ(::chdir("sub"), 0);
    EXPECT_EQ(DirectoryLock::Take(0, CallersLock::Counts).Outcome(), LockOutcome::Taken)
        << "a lock of another directory";
    ASSERT_EQ(::chdir(".."), 0);
  }
  {
    test::LockInOtherProcess other;
    const int unlocked = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(DirectoryLock::Take(0, CallersLock::Counts).Outcome(), LockOutcome::Busy)
        << "a descriptor of the directory that holds no lock";
    ::close(unlocked);
  }
  {
    const int shared = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(shared, LOCK_SH | LOCK_NB), 0);
    EXPECT_EQ(DirectoryLock::Take(0, CallersLock::Counts).Outcome(), LockOutcome::Busy)
        << "a shared lock";
    ::close(shared);
  }
  EXPECT_EQ(DirectoryLock::Take(0, CallersLock::Counts).Outcome(), LockOutcome::Taken);
}

// A directory its user may enter but not read gives no descriptor to lock by: that is told, not
// taken for a file system that cannot lock.
TEST(DirectoryLock, ADirectoryThatCannotBeReadIsTold) {
  test::TempDir dir;
  const int status = test::RunInChild(
      [] {
        if (::chmod(".", 0333) != 0) return 10;
        const DirectoryLock lock = DirectoryLock::Take(0, CallersLock::Counts);
        ::chmod(".", 0755);
        if (lock.Outcome() != LockOutcome::Unreadable) return 11;
        return lock.Error() == EACCES ? 0 : 12;
      },
      {.dropPrivileges = true});
  EXPECT_EQ(status, 0);
}

// The process that holds a busy lock is named from /proc/locks, with its command and user; a
// pid that /proc/locks gives but whose process holds no descriptor of it (the locker passed it
// on and ended, or its number went to another process) names no one.
TEST(DirectoryLock, TheHolderOfABusyLockIsNamed) {
  test::TempDir dir;
  {
    test::LockInOtherProcess other;
    const DirectoryLock lock = DirectoryLock::Take();
    ASSERT_EQ(lock.Outcome(), LockOutcome::Busy);
    const std::optional<LockHolder> holder = lock.Holder();
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->Pid, other.Pid());
    std::ifstream comm("/proc/self/comm");
    std::string command;
    std::getline(comm, command);
    EXPECT_EQ(holder->Command, command);
    EXPECT_EQ(holder->User, ::geteuid());
  }
  {
    // The locker ends and a child of its keeps the lock: /proc/locks still gives the locker.
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t locker = ::fork();
    if (locker == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
      if (::flock(fd, LOCK_EX) != 0 || ::fork() != 0) std::_Exit(0);
      char byte = 'y';
      if (::write(ready[1], &byte, 1) != 1) std::_Exit(1);
      while (::read(release[0], &byte, 1) > 0) {
      }
      std::_Exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    int status = 0;
    ::waitpid(locker, &status, 0);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    const DirectoryLock lock = DirectoryLock::Take();
    EXPECT_EQ(lock.Outcome(), LockOutcome::Busy);
    EXPECT_FALSE(lock.Holder().has_value());
    ::close(release[1]);  // the keeper ends, and the lock with it
  }
  const DirectoryLock taken = DirectoryLock::Take(5000);
  EXPECT_EQ(taken.Outcome(), LockOutcome::Taken);
  EXPECT_FALSE(taken.Holder().has_value()) << "a lock taken names no holder";
}

}  // namespace
}  // namespace lumeck::files

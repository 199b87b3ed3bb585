// A save that fails half-way leaves the registry files as they were.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

#include "app/main_menu.h"
#include "files/file_error.h"
#include "registry/node_address.h"
#include "registry/registry_fixture.h"

namespace lumeck::registry {
namespace {

const char* const kOldList = " 1 \r\ntarno.ctl\r\n\x1a";
const char* const kOldNode = "12/34      \r\n\x1a";

// Runs `body` in a forked child; returns its wait status.
int InChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 97;
    try {
      code = body();
    } catch (...) {
      code = 98;
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// 0 when the call fails with the reason, a code of its own otherwise.
int FailsWith(const std::function<void()>& save, const char* file, const char* reason) {
  try {
    save();
    return 10;
  } catch (const files::FileError& e) {
    if (e.file() != file) return 11;
    if (e.reason() != reason) return 12;
    return 0;
  }
}

void LimitFileSize(rlim_t bytes) {
  const rlimit limit{bytes, bytes};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

class AtomicSaveTest : public test::RegistryTest {
 protected:
  AtomicSaveTest() {
    dir.Write("tarno.cue", kOldList);
    dir.Write("node.cue", kOldNode);
    SetList({"tarno.ctl", "notes.ctl", "other.ctl"});
  }
  void ExpectOldFilesWhole() {
    EXPECT_EQ(dir.Listing(), "node.cue\ntarno.cue\n");  // and no temporary file
    EXPECT_EQ(dir.Read("tarno.cue"), kOldList);
    EXPECT_EQ(dir.Read("node.cue"), kOldNode);
  }
  // Both saves, each expected to fail with the reason; 0 when they did.
  int BothSavesFail(const char* reason) {
    return FailsWith([&] { SaveControlFileList(app.ControlFiles); }, "tarno.cue", reason) +
           FailsWith([&] { SaveNodeAddress("123/45"); }, "node.cue", reason);
  }
};

TEST_F(AtomicSaveTest, AWriteLimitFailsTheSaveAndKeepsTheOldFiles) {
  const int status = InChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    LimitFileSize(8);
    return BothSavesFail(std::strerror(EFBIG));
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectOldFilesWhole();
}

TEST_F(AtomicSaveTest, ASaveKilledHalfWayKeepsTheOldFiles) {
  const int status = InChild([&] {
    LimitFileSize(8);  // SIGXFSZ ends the process in the middle of the write; its temporary
                       // file stays behind, but the old file is never touched
    SaveControlFileList(app.ControlFiles);
    return 0;
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(dir.Read("tarno.cue"), kOldList);
  EXPECT_EQ(dir.Read("node.cue"), kOldNode);
}

TEST_F(AtomicSaveTest, TheFirstRunsFilesAreCreatedWholeOrNotAtAll) {
  test::TempDir empty;  // the first run
  const int status = InChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    LimitFileSize(8);
    return FailsWith([&] { app::StartUp(app); }, "tarno.cue", std::strerror(EFBIG));
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(empty.Listing(), "");
}

TEST_F(AtomicSaveTest, AReadOnlyDirectoryFailsTheSaveAndKeepsTheOldFiles) {
  // Root writes anywhere, so the child gives up root and the directory goes to its new user.
  const bool root = ::geteuid() == 0;
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
  const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
  if (root) {
    for (const char* name : {".", "tarno.cue", "node.cue"}) ASSERT_EQ(::chown(name, uid, gid), 0);
  }
  ASSERT_EQ(::chmod(".", 0555), 0);
  const int status = InChild([&] {
    if (root && (::setgid(gid) != 0 || ::setuid(uid) != 0)) return 20;
    return BothSavesFail(std::strerror(EACCES));
  });
  ::chmod(".", 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectOldFilesWhole();
}

// Registry files kept elsewhere behind links: the saves replace the files the links lead to.
TEST_F(AtomicSaveTest, SavesThroughLinksReplaceTheFilesAndKeepTheLinks) {
  ::mkdir("bbs", 0755);
  ::rename("tarno.cue", "bbs/TARNO.CUE");
  ::rename("node.cue", "bbs/node.cue");
  ASSERT_EQ(::symlink("bbs/TARNO.CUE", "tarno.cue"), 0);
  ASSERT_EQ(::symlink("bbs/node.cue", "Node.Cue"), 0);
  SaveControlFileList(app.ControlFiles);
  SaveNodeAddress("123/45");
  EXPECT_EQ(dir.Read("bbs/TARNO.CUE"),
            " 3 \r\ntarno.ctl   \r\nnotes.ctl   \r\nother.ctl   \r\n\x1a");
  EXPECT_EQ(dir.Read("bbs/node.cue"), "123/45     \r\n\x1a");
  EXPECT_EQ(LoadNodeAddress(), "123/45     ");
  EXPECT_EQ(dir.Listing(), "Node.Cue\nbbs\ntarno.cue\n");
  struct stat st {};
  for (const char* link : {"tarno.cue", "Node.Cue"}) {
    ASSERT_EQ(::lstat(link, &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
  }
}

}  // namespace
}  // namespace lumeck::registry

// The walk's rule for links, case by case, as a user who is neither root nor the links' owner
// where that matters: whose links are followed, and what every other case comes to.
#include "files/path_walk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "files/atomic_save.h"
#include "files/file_error.h"
#include "files/probe.h"
#include "files/sweep.h"
#include "support/child.h"
#include "support/temp_dir.h"

namespace lumeck::files {
namespace {

constexpr uid_t kUser = 65534;      // the user running the program in these cases
constexpr uid_t kStranger = 12345;  // anyone else who can write the directory

// Runs the rest of the scope with the effective ids of `uid`; root again at its end.
class AsUser {
 public:
  explicit AsUser(uid_t uid) {
    if (::setegid(uid) != 0 || ::seteuid(uid) != 0) ADD_FAILURE() << "cannot become " << uid;
  }
  ~AsUser() {
    if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
  }
  AsUser(const AsUser&) = delete;
  AsUser& operator=(const AsUser&) = delete;
};

void Link(const char* text, const char* name, uid_t owner) {
  ASSERT_EQ(::symlink(text, name), 0) << name;
  ASSERT_EQ(::lchown(name, owner, owner), 0) << name;
}

// What reading `path` comes to: its bytes, "absent", or the reason of the failure.
std::string Outcome(const std::string& path) {
  try {
    const std::optional<std::string> bytes = ReadIfPresent(path);
    return bytes ? *bytes : "absent";
  } catch (const FileError& e) {
    return e.file() == path ? e.reason() : "misnamed: " + e.file();
  }
}

TEST(ResolveFile, WhoseLinksAreFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users need root to make";
  struct Case {
    const char* name;
    std::vector<std::tuple<const char*, const char*, uid_t>> links;  // name, text, owner
    const char* path;
    std::string outcome;
  };
  const std::string foreign = kForeignLink;
  const std::string loop = std::strerror(ELOOP);
  const Case cases[] = {
      {"a plain file", {}, "file", "data"},
      {"the user's own link", {{"file", "l", kUser}}, "l", "data"},
      {"root's link", {{"file", "l", 0}}, "l", "data"},
      {"another user's link", {{"file", "l", kStranger}}, "l", foreign},
      {"another user's link in the middle of a chain",
       {{"m", "l", kUser}, {"file", "m", kStranger}},
       "l",
       foreign},
      {"a chain of the user's and root's", {{"m", "l", kUser}, {"file", "m", 0}}, "l", "data"},
      {"a loop", {{"b", "a", kUser}, {"a", "b", kUser}}, "a", loop},
      {"a link to itself", {{"self", "self", kUser}}, "self", loop},
      {"the user's dangling link", {{"nowhere", "l", kUser}}, "l", "absent"},
      {"another user's dangling link", {{"nowhere", "l", kStranger}}, "l", foreign},
      {"the user's directory link on the way", {{"sub", "d", kUser}}, "d/inner", "inner data"},
      {"another user's directory link on the way", {{"sub", "d", kStranger}}, "d/inner", foreign},
      {"a link to the parent directory", {{"..", "sub/up", kUser}}, "sub/up/file", "data"},
      {"a link into a missing directory", {{"gone/x", "l", kUser}}, "l", "absent"},
      {"an absolute link of root's", {{"/dev/null", "null", 0}}, "null", kNotRegularFile},
      {"another user's link to a device", {{"/dev/zero", "zero", kStranger}}, "zero", foreign},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    ASSERT_EQ(::chmod(".", 01777), 0);  // sticky and open to all, as a shared spool
    dir.Write("file", "data");
    ::mkdir("sub", 0755);
    dir.Write("sub/inner", "inner data");
    for (const auto& [text, name, owner] : c.links) Link(text, name, owner);
    AsUser user(kUser);
    EXPECT_EQ(Outcome(c.path), c.outcome) << c.name;
  }
}

// A save through a link another user planted writes nothing, neither at the target nor beside.
TEST(ReplaceFile, RefusesAnotherUsersLinkAndFollowsTheUsersOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users need root to make";
  test::TempDir dir;
  ::chmod(".", 01777);
  ::mkdir("secret", 0700);
  dir.Write("secret/shadow", "root only");
  ::mkdir("bbs", 0755);
  ::chown("bbs", kUser, kUser);
  dir.Write("bbs/real.ctl", "old");
  ::chown("bbs/real.ctl", kUser, kUser);
  Link("secret/shadow", "planted.ctl", kStranger);
  Link("bbs/real.ctl", "mine.ctl", kUser);
  const std::string before = dir.Listing();
  for (bool backup : {false, true}) {
    try {
      ReplaceFile("planted.ctl", "NODE 1/1\r\n", {.Backup = backup});
      ADD_FAILURE() << "saved through another user's link";
    } catch (const FileError& e) {
      EXPECT_EQ(e.file(), "planted.ctl");
      EXPECT_EQ(e.reason(), kForeignLink);
    }
  }
  EXPECT_EQ(dir.Read("secret/shadow"), "root only");
  EXPECT_EQ(dir.Listing(), before);
  {
    AsUser user(kUser);
    ReplaceFile("mine.ctl", "new", {.Backup = true});
  }
  EXPECT_EQ(dir.Read("bbs/real.ctl"), "new");
  EXPECT_EQ(dir.Read("bbs/real.ctl~"), "old");
  EXPECT_EQ(ProbeFile("planted.ctl"), 0) << "it exists: opening it tells why it is refused";
}

// Whether the user may write the file is asked of the file found, as the system would answer.
TEST(ReplaceFile, AFileTheUserMayNotWriteIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a file of another user";
  test::TempDir dir;
  ::chmod(".", 01777);
  dir.Write("theirs.ctl", "old");
  ASSERT_EQ(::chown("theirs.ctl", kStranger, kStranger), 0);
  ::chmod("theirs.ctl", 0644);
  {
    AsUser user(kUser);
    try {
      ReplaceFile("theirs.ctl", "new");
      ADD_FAILURE() << "replaced a file the user may not write";
    } catch (const FileError& e) {
      EXPECT_EQ(e.reason(), std::strerror(EACCES));
    }
  }
  EXPECT_EQ(dir.Read("theirs.ctl"), "old");
  EXPECT_EQ(dir.Listing(), "theirs.ctl\n");
}

// A file that is swapped after it was found is the file found, not the one swapped in.
TEST(ResolveFile, HoldsTheFileItFoundWhateverHappensToTheName) {
  test::TempDir dir;
  dir.Write("tarno.ctl", "the operator's");
  dir.Write("other", "someone else's");
  const ResolvedFile found = ResolveFile("tarno.ctl");
  ASSERT_EQ(::rename("other", "tarno.ctl"), 0);
  EXPECT_EQ(ReadResolved(found), "the operator's");
  EXPECT_FALSE(found.ThroughLink);
}

// A compare a piece at a time tells the same as reading the whole file would, across the pieces.
TEST(HoldsBytes, TheWholeFileAndNothingElse) {
  test::TempDir dir;
  std::string large(200'000, 'x');
  large[150'000] = 'y';
  dir.Write("large", large);
  dir.Write("empty", "");
  const ResolvedFile file = ResolveFile("large");
  EXPECT_TRUE(HoldsBytes(file, large));
  std::string other = large;
  other[150'000] = 'x';
  EXPECT_FALSE(HoldsBytes(file, other));
  EXPECT_FALSE(HoldsBytes(file, large.substr(0, 65'536)));
  EXPECT_FALSE(HoldsBytes(file, large + "z"));
  EXPECT_FALSE(HoldsBytes(file, ""));
  EXPECT_TRUE(HoldsBytes(ResolveFile("empty"), ""));
  EXPECT_FALSE(HoldsBytes(ResolveFile("empty"), "x"));
  EXPECT_THROW(HoldsBytes(ResolveFile("none"), ""), FileError);
}

TEST(RemoveStaleTemporaries, OnlyTheUsersOwnRegularFilesThatNoSaveHolds) {
  test::TempDir dir;
  ::chmod(".", 01777);
  dir.Write(".mine.lumeck-1.tmp", "x");
  dir.Write(".live.lumeck-2.tmp", "x");
  dir.Write("target", "keep me");
  ::symlink("target", ".link.lumeck-3.tmp");
  const int live = ::open(".live.lumeck-2.tmp", O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);  // as a save still writing holds it
  const bool root = ::geteuid() == 0;
  if (root) {
    dir.Write(".draft.lumeck-2024.tmp", "another user's");
    ASSERT_EQ(::chown(".draft.lumeck-2024.tmp", kStranger, kStranger), 0);
  }
  EXPECT_EQ(RemoveStaleTemporaries(), 1);
  ::close(live);
  EXPECT_FALSE(dir.Exists(".mine.lumeck-1.tmp"));
  EXPECT_TRUE(dir.Exists(".live.lumeck-2.tmp")) << "a live save's temporary";
  EXPECT_EQ(dir.Read(".link.lumeck-3.tmp"), "keep me") << "a link is no leftover";
  EXPECT_EQ(dir.Read("target"), "keep me");
  if (root) {
    EXPECT_EQ(dir.Read(".draft.lumeck-2024.tmp"), "another user's");
  }
}

TEST(RemoveStaleTemporaries, BesideALinksTargetOnlyTheUsersOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another user's file";
  test::TempDir dir;
  ::mkdir("bbs", 0755);
  ::chmod("bbs", 01777);
  dir.Write("bbs/real.ctl", "x");
  ::symlink("bbs/real.ctl", "tarno.ctl");
  dir.Write("bbs/.real.ctl.lumeck-1.tmp", "mine");
  dir.Write("bbs/.real.ctl.lumeck-2.tmp", "theirs");
  ASSERT_EQ(::chown("bbs/.real.ctl.lumeck-2.tmp", kStranger, kStranger), 0);
  EXPECT_EQ(RemoveStaleTemporariesOf("tarno.ctl"), 1);
  EXPECT_FALSE(dir.Exists("bbs/.real.ctl.lumeck-1.tmp"));
  EXPECT_EQ(dir.Read("bbs/.real.ctl.lumeck-2.tmp"), "theirs");
  // Behind another user's link nothing is swept at all.
  ::unlink("tarno.ctl");
  Link("bbs/real.ctl", "tarno.ctl", kStranger);
  dir.Write("bbs/.real.ctl.lumeck-3.tmp", "mine");
  EXPECT_EQ(RemoveStaleTemporariesOf("tarno.ctl"), 0);
  EXPECT_TRUE(dir.Exists("bbs/.real.ctl.lumeck-3.tmp"));
}

// Out of descriptors, the walk says so at once: it is no name swapped between two opens.
TEST(ResolveFile, RunningOutOfDescriptorsIsToldAsSuch) {
  test::TempDir dir;
  dir.Write("f", "bytes");
  const int status = test::RunInChild([] {
    // An error made once before, so that a sanitizer's checks of its type need no file later.
    try {
      ReadFileBytes("missing");
    } catch (const FileError&) {
    }
    // Room for the start and the step of the walk, none for opening the file itself.
    const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(lowest);
    const rlimit limit{static_cast<rlim_t>(lowest + 2), static_cast<rlim_t>(lowest + 2)};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return 3;
    try {
      ResolveFile("f");
    } catch (const FileError& e) {
      return e.error() == EMFILE ? 0 : 1;
    }
    return 2;
  });
  EXPECT_EQ(status, 0) << "1: another reason, 2: no failure";
}

}  // namespace
}  // namespace lumeck::files

/*
 * Runs whole-file saves and reads against real files, links, pipes and directories, and checks
 * that a save ends with the new bytes in place or the old file untouched, with no temporary left
 * behind. A save follows links to the final target, makes its checks, keeps the old bytes in NAME~
 * if asked, and only then replaces the file; PrepareSave stops after the checks and Commit does
 * the writing. Failures arrive as FileError with a file and a reason. Cases that need a size
 * limit, a umask, an alarm or fewer privileges run in a child process, so that the test process
 * keeps its own state, and the exit status carries the verdict back.
 */
#include "files/atomic_save.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/path_walk.h"
#include "files/probe.h"
#include "files/seen_content.h"
#include "files/sweep.h"
#include "support/child.h"
#include "support/file_stamp.h"
#include "support/temp_dir.h"

namespace lumeck::files {
namespace {

using test::FileStamp;

// The mode 0640 is not what a new file gets under the common umask 022, which would give 0644, so
// the bits must come from the old file.
TEST(ReplaceFile, KeepsPermissionBitsAndLeavesNoTemporary) {
  test::TempDir dir;
  dir.Write("f", "old");
  ::chmod("f", 0640);
  ReplaceFile("f", "new");
  EXPECT_EQ(dir.Read("f"), "new");
  struct stat st {};
  ::stat("f", &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(dir.Listing(), "f\n");
}

TEST(ReplaceFile, FailuresLeaveTheOldFileWhole) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    test::ChildOptions options;
  };
  // The limit of 4 bytes makes the write of 1000 fail partway. The read-only file is tried with
  // privileges kept, so its mode bits must refuse the save even for root, whom the system would
  // let through; replacing a file by name would not ask for them either. The read-only directory
  // needs an ordinary user, since root passes over directory permissions.
  const Case cases[] = {
      {"write limit", [] {}, {.fileSizeLimit = 4}},
      {"read-only file", [] { ::chmod("f", 0444); }, {}},
      {"read-only directory", [] { ::chmod(".", 0555); }, {.dropPrivileges = true}},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.Write("f", "old bytes");
    c.arrange();
    // The child exits with 0 for a FileError that names "f", 2 for one that names another file,
    // such as the temporary, and 1 if the save claims to have worked.
    const int status = test::RunInChild(
        [] {
          try {
            ReplaceFile("f", std::string(1000, 'n'));
          } catch (const FileError& e) {
            return e.file() == "f" ? 0 : 2;
          }
          return 1;
        },
        c.options);
    ::chmod(".", 0755);
    EXPECT_EQ(status, 0) << c.name << ": the failure is reported";
    EXPECT_EQ(dir.Read("f"), "old bytes") << c.name;
    EXPECT_EQ(dir.Listing(), "f\n") << c.name << ": no temporary file left";
  }
}

// readlink writes no terminating zero, so the string is built from the returned length; a text
// longer than the buffer would be cut at 256 bytes. A name that is missing or no link gives a
// phrase that matches no expected target.
std::string LinkText(const char* link) {
  char buffer[256];
  const ssize_t n = ::readlink(link, buffer, sizeof buffer);
  return n < 0 ? "(not a link)" : std::string(buffer, static_cast<std::size_t>(n));
}

// A save through a link replaces the file at the end of the chain, in that file's directory,
// and leaves every link as it was.
TEST(ReplaceFile, ReplacesTheFinalTargetOfLinksAndKeepsTheLinks) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> links;  // link, its text
    const char* target;
    bool targetExists = true;
  };
  // In the chain, "f" leads to "bbs/l2", whose text "../cfg/real" counts from bbs and so ends at
  // "cfg/real". Resolved from the current directory instead, it would point outside the test's
  // directory.
  const Case cases[] = {
      {"beside it", {{"f", "real"}}, "real"},
      {"in another directory", {{"f", "bbs/real"}}, "bbs/real"},
      {"a chain, relative to each link", {{"f", "bbs/l2"}, {"bbs/l2", "../cfg/real"}}, "cfg/real"},
      {"dangling: the target is made", {{"f", "bbs/new.ctl"}}, "bbs/new.ctl", false},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    ::mkdir("bbs", 0755);
    ::mkdir("cfg", 0755);
    if (c.targetExists) dir.Write(c.target, "old");
    for (const auto& [link, text] : c.links) ASSERT_EQ(::symlink(text, link), 0) << c.name;
    ReplaceFile("f", "new");
    EXPECT_EQ(dir.Read(c.target), "new") << c.name;
    for (const auto& [link, text] : c.links) EXPECT_EQ(LinkText(link), text) << c.name;
    EXPECT_EQ(dir.Read("f"), "new") << c.name << ": read back through the link";
    // RemoveStaleTemporaries returns how many it removed, so 0 shows there were none. All three
    // directories are searched, because a temporary could be left beside the link, beside a link
    // on the way or beside the target.
    for (const char* where : {".", "bbs", "cfg"})
      EXPECT_EQ(RemoveStaleTemporaries(where), 0) << c.name << ": a temporary left in " << where;
  }
}

TEST(ReplaceFile, ALinkLoopOrAnUnwritableTargetDirectoryFailsTheSave) {
  test::TempDir dir;
  ::symlink("g", "f");
  ::symlink("f", "g");
  // "f" and "g" point at each other, so no target is ever reached. The error must name the file
  // the caller gave, not a link met on the way, and carry the system's own reason.
  try {
    ReplaceFile("f", "new");
    ADD_FAILURE() << "a save through a link loop";
  } catch (const FileError& e) {
    EXPECT_EQ(e.file(), "f");
    EXPECT_EQ(e.reason(), std::strerror(ELOOP));
  }
  EXPECT_EQ(dir.Listing(), "f\ng\n");

  // A link into a directory that is not there: the reason says so.
  ::symlink("gone/real", "k");
  try {
    ReplaceFile("k", "new");
    ADD_FAILURE() << "a save into a missing directory";
  } catch (const FileError& e) {
    EXPECT_EQ(e.file(), "k");
    EXPECT_EQ(e.reason(), std::strerror(ENOENT));
  }
  ::unlink("k");

  ::mkdir("ro", 0755);
  dir.Write("ro/real", "old");
  ::chmod("ro/real", 0666);
  ::symlink("ro/real", "h");
  // When root runs the test, "ro" belongs to root with mode 0755, so the child without privileges
  // cannot create a file there. The target itself is 0666 and could be written in place; the save
  // must fail all the same, because a write in place that broke off would destroy the old bytes.
  // The error names the link "h", as the caller did.
  const int status = test::RunInChild(
      [] {
        try {
          ReplaceFile("h", "new");
        } catch (const FileError& e) {
          return e.file() == "h" && e.reason() == std::strerror(EACCES) ? 0 : 2;
        }
        return 1;
      },
      {.dropPrivileges = ::geteuid() == 0});
  ::chmod(".", 0755);
  EXPECT_EQ(status, 0) << "the target's directory cannot be written";
  EXPECT_EQ(dir.Read("ro/real"), "old");
  EXPECT_EQ(LinkText("h"), "ro/real");
  EXPECT_EQ(RemoveStaleTemporaries("ro"), 0);
}

TEST(ReplaceFile, KeepsTheOwnerAndGroupOfTheReplacedFile) {
  // An ordinary user may not give files away, so the chown below could not set the case up.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can hand a file to another user";
  test::TempDir dir;
  dir.Write("f", "old");
  ::mkdir("bbs", 0755);
  dir.Write("bbs/real", "old");
  ::symlink("bbs/real", "l");
  // The two ids differ from each other, so a user and group that were swapped would show.
  for (const char* name : {"f", "bbs/real"}) {
    ASSERT_EQ(::chown(name, 12345, 12346), 0);
    ::chmod(name, 0640);
  }
  // The second round saves through the link "l". stat follows it, so the owner and mode read are
  // those of "bbs/real". The mask 07777 takes in the set-id and sticky bits, which the save must
  // not add.
  for (const char* name : {"f", "l"}) {
    ReplaceFile(name, "new");
    struct stat st {};
    ASSERT_EQ(::stat(name, &st), 0);
    EXPECT_EQ(st.st_uid, 12345u) << name;
    EXPECT_EQ(st.st_gid, 12346u) << name;
    EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
  }
}

// A user who may not give the file its old owner saves it all the same; it becomes theirs.
TEST(ReplaceFile, AnOwnerTheUserMayNotGiveStaysTheUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another user's file";
  test::TempDir dir;
  dir.Write("f", "old");
  ::chmod("f", 0666);
  const int status = test::RunInChild(
      [] {
        ReplaceFile("f", "new");
        struct stat st {};
        // The check runs inside the child because getuid must be that of the user without
        // privileges. The mode must stay 0666 although the owner changes from root to that user.
        return ::stat("f", &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 0777) == 0666 ? 0
                                                                                               : 1;
      },
      {.dropPrivileges = true});
  ::chmod(".", 0755);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dir.Read("f"), "new");
}

TEST(ReplaceFile, ANewFileGetsTheModeTheUmaskLeaves) {
  // Each mode is 0666 without the bits of the mask: 027 takes write from the group and everything
  // from others, which leaves 0640.
  const std::pair<mode_t, mode_t> cases[] = {{027, 0640}, {022, 0644}, {077, 0600}, {002, 0664}};
  for (const auto& [mask, mode] : cases) {
    test::TempDir dir;
    // The umask belongs to the whole process, so it is set in a child and the tests that follow
    // keep theirs. Of 0640 the exit status keeps 0240, losing the owner's read bit; the -1 of a
    // failed stat arrives as 0377, which matches no row.
    const int status = test::RunInChild([mask] {
      ::umask(mask);
      ReplaceFile("new.ctl", "x");
      struct stat st {};
      return ::stat("new.ctl", &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    });
    // The exit status holds only 8 bits of the mode: compare those.
    EXPECT_EQ(status, static_cast<int>(mode & 0377)) << std::oct << "umask " << mask;
  }
}

// A pipe, a socket or a device where a file is expected is an error, never a wait in open nor a
// read without end; a directory is reported as the system reports it.
TEST(ReadFileBytes, OnlyARegularFileIsReadAndNothingWaits) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  // bind alone creates the socket's file; no listen is needed, since nothing connects to it. The
  // descriptor stays open until the cases have run.
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "socket");
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::symlink("/dev/zero", "zero");
  ::mkdir("d", 0755);
  // Opening a pipe to read waits for a writer, and /dev/zero never reaches an end, so the type
  // must be known before either can happen. "zero" is a link and "/dev/null" a direct name: the
  // type that counts is that of the file at the end.
  const std::pair<const char*, std::string> cases[] = {
      {"pipe", kNotRegularFile},      {"socket", kNotRegularFile},  {"zero", kNotRegularFile},
      {"/dev/null", kNotRegularFile}, {"d", std::strerror(EISDIR)},
  };
  for (const auto& [name, reason] : cases) {
    const int status = test::RunInChild([name = name, reason = reason] {
      ::alarm(5);  // a wait in open ends the child, not the test run
      try {
        ReadFileBytes(name);
      } catch (const FileError& e) {
        return e.file() == name && e.reason() == reason ? 0 : 2;
      }
      return 1;
    });
    // A child ended by a signal is reported as 128 plus the signal's number, which tells a wait
    // cut off by the alarm from a wrong error.
    EXPECT_EQ(status, 0) << name << (status == 128 + SIGALRM ? ": it waited" : "");
  }
  ::close(listener);
  EXPECT_EQ(ProbeFile("pipe"), 0) << "a pipe is a file that exists, not a missing one";
}

TEST(ReplaceFile, RefusesToReplaceAPipeOrADevice) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  ::symlink("/dev/null", "null");
  // Without the check of the type, a rename would put a regular file in the pipe's place, and
  // through "null" the save would aim at the system's own device.
  for (const char* name : {"pipe", "null"}) {
    try {
      ReplaceFile(name, "new");
      ADD_FAILURE() << name;
    } catch (const FileError& e) {
      EXPECT_EQ(e.reason(), kNotRegularFile) << name;
    }
  }
  struct stat st {};
  // lstat looks at the name itself, and the listing shows that neither name was replaced nor a
  // temporary added.
  ASSERT_EQ(::lstat("pipe", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(LinkText("null"), "/dev/null");
  EXPECT_EQ(dir.Listing(), "null\npipe\n");
}

TEST(ProbeFile, ADanglingLinkIsAMissingFileALoopIsNot) {
  test::TempDir dir;
  ::symlink("nowhere.ctl", "dangling.ctl");
  ::symlink("b", "a");
  ::symlink("a", "b");
  // Both links fail to open, but only the first means absence. Were the loop also -1, the caller
  // would go on as if there were no file, and the fault would never be told.
  EXPECT_EQ(ProbeFile("dangling.ctl"), -1) << "nothing to read: the defaults stand";
  EXPECT_EQ(ProbeFile("a"), 0) << "the read reports the loop";
}

// Follows links. If stat fails, the struct stays zeroed and the mode is 0, which no test here
// expects.
mode_t ModeOf(const char* name) {
  struct stat st {};
  ::stat(name, &st);
  return st.st_mode & 0777;
}

TEST(ReplaceFile, ABackupKeepsTheOldBytesWithTheirPermissionBits) {
  test::TempDir dir;
  // No file yet: nothing to keep.
  ReplaceFile("f", "first", {.Backup = true});
  EXPECT_EQ(dir.Listing(), "f\n");
  ::chmod("f", 0640);
  dir.Write("f~", "an older backup");
  ::chmod("f~", 0644);
  // "f~" holds other bytes with mode 0644 at this point; both its bytes and its mode must now come
  // from "f", so it turns into "first" with 0640.
  ReplaceFile("f", "second", {.Backup = true});
  EXPECT_EQ(dir.Read("f"), "second");
  EXPECT_EQ(dir.Read("f~"), "first");
  EXPECT_EQ(ModeOf("f~"), 0640u) << "a backup is never more open than the file it keeps";
  EXPECT_EQ(ModeOf("f"), 0640u);
  ReplaceFile("f", "third", {.Backup = true});
  EXPECT_EQ(dir.Read("f~"), "second") << "the version just before the latest save";
  // With this save "f~" falls two versions behind: "f" holds "fourth", the backup "second", and
  // "third" is kept nowhere.
  ReplaceFile("f", "fourth");
  EXPECT_EQ(dir.Read("f~"), "second") << "no backup unless asked";
  EXPECT_EQ(dir.Listing(), "f\nf~\n");
}

TEST(ReplaceFile, ABackupStandsBesideTheFileReplacedAndFollowsNoLinkOfItsOwn) {
  test::TempDir dir;
  ::mkdir("bbs", 0755);
  dir.Write("bbs/real", "old");
  ::symlink("bbs/real", "f");
  dir.Write("elsewhere", "keep me");
  ::symlink("../elsewhere", "bbs/real~");  // a link where the backup goes
  // The link's text counts from bbs, so "bbs/real~" leads to "elsewhere" at the top. A backup
  // written by opening that name would overwrite "keep me"; the name itself has to be replaced.
  ReplaceFile("f", "new", {.Backup = true});
  EXPECT_EQ(dir.Read("bbs/real"), "new");
  EXPECT_EQ(LinkText("f"), "bbs/real") << "the link stays a link";
  struct stat st {};
  ASSERT_EQ(::lstat("bbs/real~", &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link of the backup's name is replaced";
  EXPECT_EQ(dir.Read("bbs/real~"), "old");
  EXPECT_EQ(dir.Read("elsewhere"), "keep me") << "and not followed";
  // The backup belongs beside the file that was replaced, not beside the link the caller named.
  EXPECT_FALSE(dir.Exists("f~"));
}

TEST(ReplaceFile, ABackupKeepsTheOwnerAndGroupOfTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can hand a file to another user";
  test::TempDir dir;
  dir.Write("f", "old");
  ASSERT_EQ(::chown("f", 12345, 12346), 0);
  ::chmod("f", 0600);
  // The old bytes were readable by one user alone; a backup owned by root would take them from
  // that user, and a wider mode would show them to others.
  ReplaceFile("f", "new", {.Backup = true});
  struct stat st {};
  ASSERT_EQ(::stat("f~", &st), 0);
  EXPECT_EQ(st.st_uid, 12345u);
  EXPECT_EQ(st.st_gid, 12346u);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(ReplaceFile, ABackupThatCannotBeMadeStopsTheSave) {
  struct Case {
    const char* name;
    std::function<void()> arrange;  // run beside "f" and an older "f~"
    test::ChildOptions options;
    std::string named;  // the file the failure names
  };
  // Each case breaks the backup while "f" itself could still be replaced. An old backup marked
  // read-only is refused even with privileges kept, as a read-only file is. In the last case mode
  // 0222 allows the write but not the read that the backup needs, so the error names "f"; root
  // could read it, hence the dropped privileges.
  const Case cases[] = {
      {"the backup's name is a directory",
       [] {
         ::unlink("f~");
         ::mkdir("f~", 0755);
       },
       {},
       "f~"},
      {"an old backup marked read-only", [] { ::chmod("f~", 0444); }, {}, "f~"},
      {"the file can be written but not read",
       [] { ::chmod("f", 0222); },
       {.dropPrivileges = true},
       "f"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.Write("f", "old bytes");
    dir.Write("f~", "older");
    c.arrange();
    // Taken after arrange, which may have turned "f~" into a directory, so that only what the save
    // itself adds or removes makes a difference.
    const std::string listing = dir.Listing();
    const int status = test::RunInChild(
        [&c] {
          try {
            ReplaceFile("f", "new bytes", {.Backup = true});
          } catch (const FileError& e) {
            return e.file() == c.named ? 0 : 2;
          }
          return 1;
        },
        c.options);
    ::chmod("f", 0644);
    EXPECT_EQ(status, 0) << c.name << ": the failure is reported, naming " << c.named;
    EXPECT_EQ(dir.Read("f"), "old bytes") << c.name << ": the file is not replaced";
    EXPECT_EQ(dir.Listing(), listing) << c.name << ": no temporary file left";
  }
}

TEST(ReplaceFile, BytesEqualToTheFileWriteNothing) {
  for (const bool backup : {false, true}) {
    test::TempDir dir;
    dir.Write("f", "same bytes");
    dir.Write("f~", "the backup of an earlier save");
    // Stamps are taken before the saves, since reading the bytes back could not tell a file left
    // alone from one rewritten with the same content.
    const std::string file = FileStamp("f");
    const std::string kept = FileStamp("f~");
    SeenContent seen;
    seen.Remember("same bytes");
    SaveOptions options;
    options.Backup = backup;
    EXPECT_EQ(ReplaceFile("f", "same bytes", options), SaveResult::Unchanged) << backup;
    // The second try also compares the file with what was remembered of it. That check passes
    // here, so the result must be the same as without it.
    options.Unchanged = &seen;
    EXPECT_EQ(ReplaceFile("f", "same bytes", options), SaveResult::Unchanged) << backup;
    EXPECT_EQ(FileStamp("f"), file) << backup << ": same inode, same time";
    EXPECT_EQ(FileStamp("f~"), kept) << backup << ": the backup stays";
    EXPECT_EQ(dir.Listing(), "f\nf~\n") << backup << ": no temporary";
    // A byte more, or a new file, is written.
    EXPECT_EQ(ReplaceFile("f", "same bytes!", {.Backup = backup}), SaveResult::Written);
    // The extra byte made a real save: with a backup asked for, "f~" now holds the bytes just
    // replaced, otherwise it is still the earlier one.
    EXPECT_EQ(dir.Read("f~"), backup ? "same bytes" : "the backup of an earlier save");
    // A missing file is not equal to an empty one: saving no bytes must still create "g".
    EXPECT_EQ(ReplaceFile("g", "", {.Backup = backup}), SaveResult::Written);
    EXPECT_TRUE(dir.Exists("g"));
  }
}

// Equal bytes come after every check the save makes of the file, so that they hide no fault:
// the same failures as any save, in the same order.
TEST(ReplaceFile, EqualBytesStillMeetTheChecksBeforeThem) {
  test::TempDir dir;
  dir.Write("f", "bytes");
  ::chmod("f", 0444);
  // The bytes match, yet the read-only mark must win over the answer Unchanged.
  try {
    ReplaceFile("f", "bytes");
    ADD_FAILURE() << "a file marked read-only";
  } catch (const FileError& e) {
    EXPECT_EQ(e.error(), EACCES);
  }
  ::chmod("f", 0644);
  // The file holds "bytes" while "other bytes" were remembered, so it changed since it was read.
  // That it now equals what is being saved must not turn the result into Unchanged.
  SeenContent seen;
  seen.Remember("other bytes");
  EXPECT_THROW(ReplaceFile("f", "bytes", {.Unchanged = &seen}), ChangedSinceRead)
      << "another writer's change is told even where it made the bytes of this save";
  ::mkdir("d", 0755);
  // A directory has no bytes to compare, so an empty save must not pass as equal to it.
  EXPECT_THROW(ReplaceFile("d", ""), FileError);
  EXPECT_EQ(dir.Read("f"), "bytes");
}

// A backup never goes over a file it must spare: NAME~ that is that file by any way, or (with no
// NAME~ yet) that file's name in any case.
TEST(ReplaceFile, ABackupNeverReplacesAFileToSpare) {
  struct Case {
    const char* name;
    std::function<void()> arrange;  // beside "f" and "spared.ctl"
    std::vector<std::string> spared;
    bool refused;
  };
  // "unrelated.ctl" is never created, so the list also shows that a spared name with no file
  // behind it neither fails the save nor blocks the backup.
  const std::vector<std::string> spared = {"spared.ctl", "unrelated.ctl"};
  // The hard link and the symbolic link share no name with the spared file, so names alone cannot
  // find them; the files themselves must be compared. "F~" has no file, and there only the name
  // can be compared, without regard to case. The link to "other" may go, as "other" is not on the
  // list.
  const Case cases[] = {
      {"NAME~ is the spared name", [] { ::rename("spared.ctl", "f~"); }, {"f~"}, true},
      {"NAME~ is a hard link of it", [] { ::link("spared.ctl", "f~"); }, spared, true},
      {"NAME~ is a link to it", [] { ::symlink("spared.ctl", "f~"); }, spared, true},
      {"no NAME~, the spared name in another case", [] {}, {"F~"}, true},
      {"NAME~ is another file", [] { ::symlink("other", "f~"); }, spared, false},
      {"no NAME~, no such name", [] {}, spared, false},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.Write("f", "old");
    dir.Write("spared.ctl", "keep me");
    dir.Write("other", "other");
    c.arrange();
    SaveOptions options;
    options.Backup = true;
    options.SparedFromBackup = c.spared;
    options.SparedReason = "It is kept";
    try {
      // Both ways out test c.refused, so a save that should have been refused fails here and a
      // wrong refusal fails in the handler.
      ReplaceFile("f", "new", options);
      EXPECT_FALSE(c.refused) << c.name;
      EXPECT_EQ(dir.Read("f"), "new") << c.name;
    } catch (const FileError& e) {
      EXPECT_TRUE(c.refused) << c.name << ": " << e.what();
      EXPECT_EQ(e.file(), "f~") << c.name;
      EXPECT_EQ(e.reason(), "It is kept") << c.name;
      EXPECT_EQ(dir.Read("f"), "old") << c.name;
    }
  }
}

// Two saves checked before either writes: what stops the second stops both, and a prepared save
// writes only when committed.
TEST(PrepareSave, EveryCheckOfBothBeforeEitherWrites) {
  struct Case {
    const char* name;
    std::function<void()> arrange;  // beside "a", "b" and "b~"
  };
  // Every row leaves "a" fit to be saved and spoils only "b" or its backup, so the exception has
  // to come from the second PrepareSave.
  const Case cases[] = {
      {"b marked read-only", [] { ::chmod("b", 0444); }},
      {"b~ marked read-only", [] { ::chmod("b~", 0444); }},
      {"b~ a directory",
       [] {
         ::unlink("b~");
         ::mkdir("b~", 0755);
       }},
      {"b a directory",
       [] {
         ::unlink("b");
         ::mkdir("b", 0755);
       }},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.Write("a", "old a");
    dir.Write("b", "old b");
    dir.Write("b~", "older b");
    c.arrange();
    const std::string before = FileStamp("a");
    SaveOptions options;
    options.Backup = true;
    // When the second PrepareSave throws, neither Commit has run, and "first" is destroyed without
    // being committed. That must leave "a" as it was, which the stamp shows more strictly than the
    // bytes.
    EXPECT_THROW(
        {
          PreparedSave first = PrepareSave("a", "new a", options);
          PreparedSave second = PrepareSave("b", "new b", options);
          first.Commit();
          second.Commit();
        },
        FileError)
        << c.name;
    EXPECT_EQ(FileStamp("a"), before) << c.name;
    EXPECT_EQ(dir.Read("a"), "old a") << c.name;
  }
  test::TempDir dir;
  dir.Write("a", "old a");
  PreparedSave save = PrepareSave("a", "new a");
  // Result tells before the commit what the commit will do; the same value comes back from Commit.
  EXPECT_EQ(save.Result(), SaveResult::Written);
  EXPECT_EQ(dir.Read("a"), "old a") << "nothing before the commit";
  EXPECT_EQ(save.Commit(), SaveResult::Written);
  EXPECT_EQ(dir.Read("a"), "new a");
  EXPECT_EQ(PrepareSave("a", "new a").Result(), SaveResult::Unchanged);
}

TEST(ReadFileBytes, ErrorsNameTheFile) {
  test::TempDir dir;
  ::mkdir("d", 0755);
  for (const char* name : {"missing", "d"}) {
    try {
      ReadFileBytes(name);
      ADD_FAILURE() << name;
    } catch (const FileError& e) {
      EXPECT_EQ(e.file(), name);
      // Only the presence of a reason is asked for here, together with the name the caller gave.
      EXPECT_FALSE(e.reason().empty());
    }
  }
}

}  // namespace
}  // namespace lumeck::files

#include "files/seen_content.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "files/atomic_save.h"
#include "files/file_error.h"
#include "files/name_lookup.h"
#include "files/path_walk.h"
#include "files/probe.h"
#include "support/child.h"
#include "support/temp_dir.h"

namespace lumeck::files {
namespace {

// What happens to the file between the read and the save, and whether that is a change.
struct DiskChange {
  const char* name;
  bool presentWhenRead;
  void (*meanwhile)();
  bool changed;
};

constexpr const char* kBytes = "NODE 1/1\r\n\x1a";

void Put(const char* name, const char* bytes) { std::ofstream(name, std::ios::binary) << bytes; }

const DiskChange kDiskChanges[] = {
    {"nothing", true, [] {}, false},
    {"touch", true, [] { ::utimensat(AT_FDCWD, "f", nullptr, 0); }, false},
    {"same bytes rewritten", true,
     [] {
       ::unlink("f");
       Put("f", kBytes);
     },
     false},
    {"other bytes", true, [] { Put("f", "NODE 1/2\r\n\x1a"); }, true},
    {"disappeared", true, [] { ::unlink("f"); }, true},
    {"appeared", false, [] { Put("f", kBytes); }, true},
    {"appeared empty", false, [] { Put("f", ""); }, true},
    {"still absent", false, [] {}, false},
    {"a dangling link is absent", false, [] { ::symlink("nowhere", "f"); }, false},
};

// What was read of "f" in `dir`, after the change of `c` has been made to it.
SeenContent ReadThenChange(const DiskChange& c, test::TempDir& dir) {
  if (c.presentWhenRead) dir.Write("f", kBytes);
  SeenContent seen;
  seen.Remember(ReadIfPresent("f"));
  c.meanwhile();
  return seen;
}

// The compare a save of "f" makes: every check of the save, nothing written.
bool ChangedOnDisk(const SeenContent& seen) {
  try {
    PrepareSave("f", "NEW", {.Unchanged = &seen});
  } catch (const ChangedSinceRead&) {
    return true;
  }
  return false;
}

TEST(SeenContent, OnlyOtherBytesOrAFileThatCameOrWentIsAChange) {
  for (const DiskChange& c : kDiskChanges) {
    test::TempDir dir;
    const SeenContent seen = ReadThenChange(c, dir);
    EXPECT_EQ(ChangedOnDisk(seen), c.changed) << c.name;
  }
}

// The save compares for itself, reading the file it would replace: a change stops it before the
// backup and the write, and leaves nothing behind; no change, and it saves.
TEST(SeenContent, ASaveThatIsToFindItUnchangedComparesTheFileItReplaces) {
  for (const DiskChange& c : kDiskChanges) {
    test::TempDir dir;
    const SeenContent seen = ReadThenChange(c, dir);
    const std::optional<std::string> before = ReadIfPresent("f");
    const SaveOptions options{.Backup = true, .Unchanged = &seen};
    if (c.changed) {
      EXPECT_THROW(ReplaceFile("f", "NEW", options), ChangedSinceRead) << c.name;
      EXPECT_EQ(ReadIfPresent("f"), before) << c.name;
      EXPECT_EQ(ReadIfPresent("f~"), std::nullopt) << c.name;
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), before ? 1 : 0)
          << c.name << ": nothing new in the directory";
    } else {
      ReplaceFile("f", "NEW", options);
      EXPECT_EQ(ReadIfPresent("f"), "NEW") << c.name;
    }
  }
}

// A file that grew far beyond what memory holds while the session had it open: the save tells
// the change by its size, without reading it, so the session goes on to ask.
TEST(SeenContent, AFileOfAnotherSizeIsAChangeWithoutReadingIt) {
  test::TempDir dir;
  dir.Write("f", kBytes);
  SeenContent seen;
  seen.Remember(ReadIfPresent("f"));
  if (::truncate("f", off_t{1} << 42) != 0) GTEST_SKIP() << "no sparse file of 4 TiB here";
  EXPECT_THROW(ReplaceFile("f", "NEW", {.Unchanged = &seen}), ChangedSinceRead);
  struct stat st {};
  ASSERT_EQ(::stat("f", &st), 0);
  EXPECT_EQ(st.st_size, off_t{1} << 42) << "the file is left as it is";
}

TEST(SeenContent, WhatASaveWroteIsWhatIsRememberedAndAnUnreadableFileThrows) {
  test::TempDir dir;
  dir.Write("f", "old");
  SeenContent seen;
  seen.Remember(ReadIfPresent("f"));
  ReplaceFile("f", kBytes);
  EXPECT_TRUE(ChangedOnDisk(seen));
  seen.Remember(std::string(kBytes));
  EXPECT_FALSE(ChangedOnDisk(seen)) << "a second save of the session's own";
  ::unlink("f");
  std::filesystem::create_directory("f");
  EXPECT_THROW(ChangedOnDisk(seen), FileError);
}

// A directory that may be entered and written but not read (the child owns it, so its owner's
// bits are the ones that count): a name in another case cannot be looked up there, and that is
// an error naming the directory, never a missing file.
TEST(FindName, ADirectoryThatCannotBeListedIsAnError) {
  test::TempDir dir;
  dir.Write("TARNO.CUE", " 1 \r\ntarno.ctl\r\n\x1a");
  dir.Write("node.cue", "1/1\r\n\x1a");
  ::chmod(".", 0333);
  const std::string path = dir.path();
  const int status = test::RunInChild(
      [&path] {
        if (ProbeFile("node.cue") != 0) return 2;  // the exact name needs no listing
        try {
          ProbeFile("tarno.cue");
          return 3;
        } catch (const FileError& error) {
          if (error.file() != path) return 4;
          if (error.reason() != "Permission denied") return 5;
        }
        try {
          ResolveName("new.ctl");
          return 6;
        } catch (const FileError&) {
        }
        return 0;
      },
      {.dropPrivileges = true});
  ::chmod(".", 0755);
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace lumeck::files

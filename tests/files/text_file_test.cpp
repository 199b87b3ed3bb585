#include "files/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/child.h"
#include "support/temp_dir.h"

namespace lumeck::files {
namespace {

TEST(SplitLines, LineEndsAndEndOfFile) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\x1a"
       "b\r\n",
       {"a"}},
      {"a\x1a", {"a"}},
      {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
      // A run of CRs before a LF is one line end (a file converted to DOS ends twice)...
      {"a\r\r\nb\r\r\n", {"a", "b"}},
      {"a\r\r\r\nb", {"a", "b"}},
      {"\r\r\n\n", {"", ""}},
      // ... while CRs not followed by LF each end a line.
      {"a\r\rb", {"a", "", "b"}},
      {"a\r\r", {"a", ""}},
      {"a\r\rb\r\n", {"a", "", "b"}},
      {"a\r\r\x1a\nb", {"a", ""}},
      {"a\n\r\r\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST(SplitLines, ALongRunOfLoneCrsTakesOnePass) {
  // Scanning the run again for every CR in it would take minutes here.
  const std::string bytes = std::string(400000, '\r') + "x";
  const std::vector<std::string> lines = SplitLines(bytes);
  ASSERT_EQ(lines.size(), 400001u);
  EXPECT_EQ(lines.back(), "x");
  EXPECT_EQ(SplitLines(std::string(400000, '\r') + "\n").size(), 1u);
}

TEST(LineCursor, NumbersLinesAndFindsTheEndByte) {
  struct Case {
    std::string bytes;
    int lines;        // lines walked
    int endByteLine;  // the line that holds the byte 26
    std::string afterEnd;
  };
  const Case cases[] = {
      {"", 0, 0, ""},
      {"a\r\nb", 2, 0, ""},
      {"\x1a", 0, 1, ""},
      {"a\r\nb\x1a", 2, 2, ""},
      {"a\r\nb\r\n\x1a", 2, 3, ""},
      {"a\r\r\nb\r\x1a\n; after\x1a", 2, 3, "\n; after\x1a"},
      {"a\x1a\x1a", 1, 1, "\x1a"},
  };
  for (const Case& c : cases) {
    LineCursor cursor(c.bytes);
    std::string_view line;
    while (cursor.Next(line)) {
    }
    EXPECT_EQ(cursor.Number(), c.lines) << testing::PrintToString(c.bytes);
    EXPECT_EQ(cursor.EndByteLine(), c.endByteLine) << testing::PrintToString(c.bytes);
    EXPECT_EQ(cursor.AfterEnd(), c.afterEnd) << testing::PrintToString(c.bytes);
  }
}

TEST(JoinLines, CrLfAndOneEndByte) {
  EXPECT_EQ(JoinLines({" 1 ", "tarno.ctl"}), " 1 \r\ntarno.ctl\r\n\x1a");
  EXPECT_EQ(JoinLines({}), "\x1a");
}

TEST(FindName, ExactThenUniqueCaseInsensitive) {
  test::TempDir dir;
  dir.Write("TARNO.CUE", "x");
  dir.Write("Notes.Ctl", "x");
  dir.Write("a.ctl", "x");
  dir.Write("A.CTL", "x");
  EXPECT_EQ(FindName("tarno.cue"), "TARNO.CUE");
  EXPECT_EQ(FindName("NOTES.CTL"), "Notes.Ctl");
  EXPECT_EQ(FindName("a.ctl"), "a.ctl") << "the exact name first";
  EXPECT_EQ(FindName("A.ctl"), std::nullopt) << "two case-insensitive matches: ambiguous";
  EXPECT_EQ(FindName("missing"), std::nullopt);
  EXPECT_EQ(FindName(""), std::nullopt);
  EXPECT_EQ(ResolveName("new.ctl"), "new.ctl");
}

TEST(IsPlainName, RefusesPathsAndControlCharacters) {
  for (const char* bad : {"", ".", "..", "a/b", "..\\x", "/etc/passwd", "a\tb", "a\x7f"})
    EXPECT_FALSE(IsPlainName(bad)) << bad;
  for (const char* good : {"tarno.ctl", " notes.ctl", "A B.CTL", "..."})
    EXPECT_TRUE(IsPlainName(good)) << good;
}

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
  const Case cases[] = {
      {"write limit", [] {}, {.fileSizeLimit = 4}},
      {"read-only file", [] { ::chmod("f", 0444); }, {}},
      {"read-only directory", [] { ::chmod(".", 0555); }, {.dropPrivileges = true}},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.Write("f", "old bytes");
    c.arrange();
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

TEST(RemoveStaleTemporaries, RemovesOnlyLeftoversOfSaves) {
  test::TempDir dir;
  for (const char* name : {".tarno.cue.lumeck-123.tmp", ".notes.ctl.lumeck-9.tmp", "keep.tmp",
                           ".notes.ctl.lumeck-x.tmp", ".lumeck-1.tmp", "tarno.ctl"})
    dir.Write(name, "x");
  EXPECT_EQ(RemoveStaleTemporaries(), 2);
  EXPECT_EQ(dir.Listing(), ".lumeck-1.tmp\n.notes.ctl.lumeck-x.tmp\nkeep.tmp\ntarno.ctl\n");
}

TEST(RemoveStaleTemporaries, NeverTouchesABackup) {
  test::TempDir dir;
  for (const char* name : {"tarno.ctl~", "TARNO.CUE~", "node.cue~", ".tarno.ctl~.lumeck-5.tmp"})
    dir.Write(name, "x");
  EXPECT_EQ(RemoveStaleTemporaries(), 1) << "only the temporary of a backup cut short";
  EXPECT_EQ(dir.Listing(), "TARNO.CUE~\nnode.cue~\ntarno.ctl~\n");
}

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
  ReplaceFile("f", "second", {.Backup = true});
  EXPECT_EQ(dir.Read("f"), "second");
  EXPECT_EQ(dir.Read("f~"), "first");
  EXPECT_EQ(ModeOf("f~"), 0640u) << "a backup is never more open than the file it keeps";
  EXPECT_EQ(ModeOf("f"), 0640u);
  ReplaceFile("f", "third", {.Backup = true});
  EXPECT_EQ(dir.Read("f~"), "second") << "the version just before the latest save";
  ReplaceFile("f", "fourth");
  EXPECT_EQ(dir.Read("f~"), "second") << "no backup unless asked";
  EXPECT_EQ(dir.Listing(), "f\nf~\n");
}

TEST(ReplaceFile, ABackupThatCannotBeMadeStopsTheSave) {
  struct Case {
    const char* name;
    std::function<void()> arrange;  // run beside "f" and an older "f~"
    test::ChildOptions options;
    std::string named;  // the file the failure names
  };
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

TEST(ReadFileBytes, ErrorsNameTheFile) {
  test::TempDir dir;
  ::mkdir("d", 0755);
  for (const char* name : {"missing", "d"}) {
    try {
      ReadFileBytes(name);
      ADD_FAILURE() << name;
    } catch (const FileError& e) {
      EXPECT_EQ(e.file(), name);
      EXPECT_FALSE(e.reason().empty());
    }
  }
}

}  // namespace
}  // namespace lumeck::files

/*
 * Checks the text file helpers from bytes to disk: splitting and joining lines, looking names up,
 * replacing files and sweeping leftovers. One table of line cases drives both LineCursor and
 * SplitLines, so the two cannot drift apart. Tests that touch the disk each work in a fresh
 * TempDir, and saves meant to fail run in a child process, which keeps file size limits and
 * dropped privileges out of the test runner.
 */
#include "files/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/child.h"
#include "support/temp_dir.h"

namespace lumeck::files {
namespace {

// Bytes and the lines a reader must see in them, written out by hand.
struct LineCase {
  std::string bytes;
  std::vector<std::string> lines;
};

// A line end closes a line and opens none: "a\r\n" is one line, "\r\n" one empty line. LF CR is
// two ends, so "a\n\rb" has an empty line in the middle. Byte 26 ends the text, and whatever
// follows it is dropped. That literal is written in two parts because "\x1ab" would be read as a
// single hex escape. The s suffix keeps NUL bytes, at which a plain literal would be cut off.
std::vector<LineCase> LineCases() {
  using namespace std::string_literals;
  return {
      {"", {}},
      {"\r\n", {""}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"x\r", {"x"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\rb\r", {"a", "", "b"}},
      {"\n\r\n\r", {"", "", ""}},
      {"\r\r\n\n", {"", "", ""}},
      {"a\r\n\x1a"
       "b\r\n",
       {"a"}},
      {"\x1a", {}},
      {"a\x1a", {"a"}},
      {"ab\x1a", {"ab"}},
      {"a\0b\r\n"s, {"a\0b"s}},
      {"a\0b\r\n\0"s, {"a\0b"s, "\0"s}},
  };
}

TEST(LineCursor, LineEndsAndEndOfFile) {
  // The table returned here lives until the loop ends, so the views taken from c.bytes stay valid
  // throughout.
  for (const LineCase& c : LineCases()) {
    std::vector<std::string> lines;
    LineCursor cursor(c.bytes);
    std::string_view line;
    while (cursor.Next(line)) {
      EXPECT_TRUE(line.data() >= c.bytes.data() &&
                  line.data() + line.size() <= c.bytes.data() + c.bytes.size())
          << "a line is a view into the bytes";
      lines.emplace_back(line);
    }
    EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.bytes);
    EXPECT_FALSE(cursor.Next(line)) << "a used-up cursor stays used up";
  }
}

TEST(SplitLines, LineEndsAndEndOfFile) {
  for (const LineCase& c : LineCases())
    EXPECT_EQ(SplitLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST(JoinLines, CrLfAndOneEndByte) {
  // Each line gets its own CR LF, the last one too, and byte 26 follows once; with no lines that
  // byte is all there is.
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
  // The backslash is refused as a separator just like the slash, and 0x7f counts as a control
  // character although it lies above the printable range.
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
  // 0640 is not what a new file gets under the common umask of 022 (0644), so bits that were not
  // carried over would show here.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(dir.Listing(), "f\n");
}

TEST(ReplaceFile, FailuresLeaveTheOldFileWhole) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    test::ChildOptions options;
  };
  // The limit of 4 bytes stops the 1000-byte write partway. The read-only directory needs dropped
  // privileges, since root is not held back by permission bits.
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
            // The error must name the file the caller asked for, not a temporary one. Exit status
            // 2 means another name was reported, 1 that the save went through.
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
  // Only the names numbered 123 and 9 have the full form of a leftover.
  EXPECT_EQ(RemoveStaleTemporaries(), 2);
  EXPECT_EQ(dir.Listing(), ".lumeck-1.tmp\n.notes.ctl.lumeck-x.tmp\nkeep.tmp\ntarno.ctl\n");
}

TEST(ReadFileBytes, ErrorsNameTheFile) {
  test::TempDir dir;
  ::mkdir("d", 0755);
  // A directory exists but has no bytes to give, so it must fail with a named error just as a
  // missing file does.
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

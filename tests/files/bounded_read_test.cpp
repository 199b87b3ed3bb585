// What a read of a file holds: never more than a bound, never reserved by the size a file
// claims, and for a file read only as far as its format reaches, its first lines alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/atomic_save.h"
#include "files/dos_lines.h"
#include "files/file_error.h"
#include "files/path_walk.h"
#include "files/seen_content.h"
#include "support/temp_dir.h"

namespace lumeck::files {
namespace {

constexpr std::uintmax_t k900M = 900ull << 20;

// A file of holes past the bound is refused, naming it and its size, before anything of that
// size is held (the reason is given at once, and memory could not hold 900 MB twice anyway).
TEST(ReadResolved, AFileAboveTheBoundIsRefusedWithItsSize) {
  test::TempDir dir;
  dir.Write("tarno.ctl", "NODE 1/1\r\n");
  std::filesystem::resize_file("tarno.ctl", k900M);
  dir.Write("edge.ctl", "");
  std::filesystem::resize_file("edge.ctl", kLargestFileRead + 1);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tarno.ctl", "tarno.ctl: too large: 943718400 bytes (at most 64 MiB are read)"},
      {"edge.ctl", "edge.ctl: too large: 67108865 bytes (at most 64 MiB are read)"},
  };
  for (const auto& [name, message] : cases) {
    for (auto read : {+[](const std::string& n) { (void)ReadFileBytes(n); },
                      +[](const std::string& n) { (void)ReadIfPresent(n); }}) {
      try {
        read(name);
        ADD_FAILURE() << name << " was read";
      } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), message);
        EXPECT_EQ(e.file(), name);
      }
    }
  }
  dir.Write("small.ctl", "NODE 1/1\r\n");
  EXPECT_EQ(ReadFileBytes("small.ctl"), "NODE 1/1\r\n");
}

// The head of a file holds its first lines whole, as LineCursor takes them, however the line
// ends fall, and nothing of a huge tail.
TEST(ReadResolvedHead, TheFirstLinesWholeAndNoMore) {
  test::TempDir dir;
  const std::vector<std::string> files = {
      " 2 \r\na.ctl\r\nb.ctl\r\nafter\r\n",
      " 2 \r\na.ctl\r\r\nb.ctl\r\r\nafter",  // CR CR LF: one line end
      " 2 \ra.ctl\rb.ctl\r",                 // lone CRs, the last one at the end
      " 2 \na.ctl\nb.ctl",                   // no line end at the end
      " 2 \r\na.ctl\x1a\r\nb.ctl\r\n",       // byte 26 ends the file early
      "",
      std::string(kLargestHeadRead + 100, ' ') + "\r\nname\r\n",  // a line past the bound
  };
  for (const std::string& bytes : files) {
    dir.Write("tarno.cue", bytes);
    const FileHead head = ReadFileHead("tarno.cue", 3);
    EXPECT_TRUE(bytes.starts_with(head.Bytes));
    EXPECT_EQ(head.Size, bytes.size());
    EXPECT_LE(head.Bytes.size(), kLargestHeadRead);
    if (bytes.size() > kLargestHeadRead) continue;
    LineCursor whole(bytes);
    LineCursor part(head.Bytes);
    for (int i = 0; i < 3; ++i) {
      std::string_view a;
      std::string_view b;
      const bool inWhole = whole.Next(a);
      EXPECT_EQ(part.Next(b), inWhole) << i;
      EXPECT_EQ(a, b) << i;
    }
  }
  // A registry file followed by 900 MB of holes: a small head, the size of the whole.
  dir.Write("tarno.cue", " 1 \r\ntarno.ctl\r\n");
  std::filesystem::resize_file("tarno.cue", k900M);
  const FileHead head = ReadFileHead("tarno.cue", 11);
  EXPECT_LE(head.Bytes.size(), kLargestHeadRead);
  EXPECT_TRUE(head.Bytes.starts_with(" 1 \r\ntarno.ctl\r\n"));
  EXPECT_EQ(head.Size, k900M);
  EXPECT_FALSE(ReadHeadIfPresent("missing", 1).has_value());
}

// Whether a save of "f" finds it changed since `seen`: every check of the save, nothing written.
// `bytes` (none: absent) is what "f" in `dir` holds then.
bool SaveFindsChanged(const test::TempDir& dir, const SeenContent& seen,
                      const std::optional<std::string>& bytes) {
  ::unlink("f");
  if (bytes) dir.Write("f", *bytes);
  try {
    PrepareSave("f", "NEW", {.Unchanged = &seen});
  } catch (const ChangedSinceRead&) {
    return true;
  }
  return false;
}

// A file remembered by its head is unchanged while it holds that head at that size; a change
// beyond the head means nothing to the file.
TEST(SeenContent, AHeadMatchesTheWholeFileItBegins) {
  test::TempDir dir;
  SeenContent seen;
  seen.RememberHead(" 1 \r\ntarno.ctl\r\n", 20);
  EXPECT_TRUE(seen.MayHold(20));
  EXPECT_FALSE(seen.MayHold(16));
  EXPECT_FALSE(SaveFindsChanged(dir, seen, " 1 \r\ntarno.ctl\r\nabcd"));
  EXPECT_FALSE(SaveFindsChanged(dir, seen, " 1 \r\ntarno.ctl\r\nwxyz"));
  EXPECT_TRUE(SaveFindsChanged(dir, seen, " 1 \r\nnotes.ctl\r\nabcd"));
  EXPECT_TRUE(SaveFindsChanged(dir, seen, " 1 \r\ntarno.ctl\r\nabcde"));
  EXPECT_TRUE(SaveFindsChanged(dir, seen, std::nullopt));
  seen.Remember(std::string("x"));
  EXPECT_FALSE(SaveFindsChanged(dir, seen, "x"));
  EXPECT_TRUE(SaveFindsChanged(dir, seen, "xy"));
  seen.Remember(std::nullopt);
  EXPECT_FALSE(SaveFindsChanged(dir, seen, std::nullopt));
  EXPECT_FALSE(seen.MayHold(0));
}

}  // namespace
}  // namespace lumeck::files

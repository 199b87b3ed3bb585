#include "files/dos_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumeck::files {
namespace {

// Bytes and the lines a reader must see in them, written out by hand.
struct LineCase {
  std::string bytes;
  std::vector<std::string> lines;
};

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
      {"\r\r\n\n", {"", ""}},  // CR CR LF is one line end
      {"a\r\n\x1a"
       "b\r\n",
       {"a"}},
      {"\x1a", {}},
      {"a\x1a", {"a"}},
      {"ab\x1a", {"ab"}},
      {"a\0b\r\n"s, {"a\0b"s}},
      {"a\0b\r\n\0"s, {"a\0b"s, "\0"s}},
      // A run of CRs before a LF is one line end (a file converted to DOS line ends twice)...
      {"a\r\r\nb\r\r\n", {"a", "b"}},
      {"a\r\r\r\nb", {"a", "b"}},
      // ... while CRs not followed by LF each end a line.
      {"a\r\rb", {"a", "", "b"}},
      {"a\r\r", {"a", ""}},
      {"a\r\rb\r\n", {"a", "", "b"}},
      {"a\r\r\x1a\nb", {"a", ""}},
      {"a\n\r\r\nb", {"a", "", "b"}},
  };
}

TEST(LineCursor, LineEndsAndEndOfFile) {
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

}  // namespace
}  // namespace lumeck::files

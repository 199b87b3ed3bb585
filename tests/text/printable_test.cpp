#include "text/printable.h"

#include <gtest/gtest.h>

namespace lumeck::text {
namespace {

TEST(Printable, EscapesWhatATerminalWouldNotShowAsACharacter) {
  struct Case {
    std::string bytes;
    std::string utf8;   // shown in a UTF-8 locale
    std::string other;  // shown in any other
  };
  using namespace std::string_literals;
  // In the last column, control bytes, 0x7f and 0x80 to 0x9f become \xNN while bytes from 0xa0 up
  // stay, so e2 82 ac keeps its first and last byte. In UTF-8, a malformed sequence is escaped
  // byte by byte. The s suffix keeps a leading NUL, and the split literals stop a hex escape from
  // swallowing the digits after it.
  const Case cases[] = {
      {"tarno.ctl", "tarno.ctl", "tarno.ctl"},
      {"a\x1b[2Jb", "a\\x1b[2Jb", "a\\x1b[2Jb"},
      {"\t\r\n\x7f", "\\x09\\x0d\\x0a\\x7f", "\\x09\\x0d\\x0a\\x7f"},
      {"\0x"s, "\\x00x", "\\x00x"},
      {"a\x9b"
       "31m",
       "a\\x9b31m", "a\\x9b31m"},  // the C1 byte CSI
      {"a\xc2\x9b"
       "31m",
       "a\\xc2\\x9b31m", "a\xc2\\x9b31m"},  // CSI written in UTF-8
      {"gr\xc3\xbc\xc3\x9f", "gr\xc3\xbc\xc3\x9f", "gr\xc3\xbc\xc3\\x9f"},
      {"\xe2\x82\xac \xf0\x9f\x98\x80", "\xe2\x82\xac \xf0\x9f\x98\x80",
       "\xe2\\x82\xac \xf0\\x9f\\x98\\x80"},
      {"\xff\xfe", "\\xff\\xfe", "\xff\xfe"},
      {"\xc0\xaf", "\\xc0\\xaf", "\xc0\xaf"},                               // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80", "\xed\xa0\\x80"},                 // a surrogate
      {"\xe2\x82", "\\xe2\\x82", "\xe2\\x82"},                              // cut short
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "\xf4\\x90\\x80\\x80"},  // above U+10FFFF
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Printable(c.bytes, true), c.utf8) << testing::PrintToString(c.bytes);
    EXPECT_EQ(Printable(c.bytes, false), c.other) << testing::PrintToString(c.bytes);
  }
}

// Output a terminal shows: a line for each line, whichever end it had; controls inside escaped;
// what is shown once shows the same again.
TEST(PrintableLines, ALineEachAndNothingRawInside) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"NODE 1/1\r\nMAILPATH C:\\\x1b]2;t\x07\r\n\x1a",
       "NODE 1/1\nMAILPATH C:\\\\x1b]2;t\\x07\n\\x1a\n"},
      {"one\ntwo\n", "one\ntwo\n"},
      {"a\rb\r\r\n", "a\\x0db\\x0d\n"},
      {"\n\n", "\n\n"},
      {"no end", "no end\n"},
  };
  for (const auto& [bytes, shown] : cases) {
    EXPECT_EQ(PrintableLines(bytes), shown) << testing::PrintToString(bytes);
    EXPECT_EQ(PrintableLines(shown), shown) << testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace lumeck::text

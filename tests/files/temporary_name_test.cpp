#include "files/temporary_name.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace lumeck::files {
namespace {

// 64 random bits a name: no one can take the names a save will draw before it draws them.
TEST(TemporaryNameFor, SixtyFourRandomBitsEachTime) {
  const std::regex form(R"(\.tarno\.ctl\.lumeck-[0-9a-f]{16}\.tmp)");
  std::set<std::string> drawn;
  for (int i = 0; i < 1000; ++i) {
    const std::string name = TemporaryNameFor("tarno.ctl");
    EXPECT_TRUE(std::regex_match(name, form)) << name;
    EXPECT_TRUE(IsTemporaryOf(name, "tarno.ctl")) << name;
    EXPECT_TRUE(IsTemporaryName(name)) << name;
    drawn.insert(name);
  }
  EXPECT_EQ(drawn.size(), 1000U);
}

// The sweep knows the names of this version and those of earlier ones (decimal digits), and
// nothing else.
TEST(IsTemporaryName, TodaysNamesAndEarlierOnesOnly) {
  for (const char* name : {".tarno.ctl.lumeck-0123456789abcdef.tmp", ".tarno.ctl.lumeck-7.tmp",
                           ".tarno.ctl.lumeck-999999.tmp", ".a~.lumeck-ffffffffffffffff.tmp"})
    EXPECT_TRUE(IsTemporaryName(name)) << name;
  for (const char* name :
       {".tarno.ctl.lumeck-0123456789abcdeF.tmp", ".tarno.ctl.lumeck-0123456789abcde.tmp",
        ".tarno.ctl.lumeck-0123456789abcdef0.tmp", ".tarno.ctl.lumeck-abc.tmp",
        ".tarno.ctl.lumeck-.tmp", "tarno.ctl.lumeck-1.tmp", ".lumeck-1.tmp",
        ".tarno.ctl.lumeck-1.tmpx"})
    EXPECT_FALSE(IsTemporaryName(name)) << name;
  EXPECT_TRUE(IsTemporaryOf(".a.lumeck-0123456789abcdef.tmp", "a"));
  EXPECT_FALSE(IsTemporaryOf(".a.lumeck-0123456789abcdef.tmp", "b"));
}

}  // namespace
}  // namespace lumeck::files

/*
 * Pins down which strings count as a bare file name: "." and ".." are refused even when padded
 * with spaces, but "..." passes.
 */
#include "files/plain_name.h"

#include <gtest/gtest.h>

namespace lumeck::files {
namespace {

TEST(IsPlainName, RefusesPathsAndControlCharacters) {
  for (const char* bad :
       {"", ".", "..", " .", ".. ", "  ..  ", "a/b", "..\\x", "/etc/passwd", "a\tb", "a\x7f"})
    EXPECT_FALSE(IsPlainName(bad)) << bad;
  for (const char* good : {"tarno.ctl", " notes.ctl", "A B.CTL", "..."})
    EXPECT_TRUE(IsPlainName(good)) << good;
}

}  // namespace
}  // namespace lumeck::files

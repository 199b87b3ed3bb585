#include "files/name_lookup.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace lumeck::files {
namespace {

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

}  // namespace
}  // namespace lumeck::files

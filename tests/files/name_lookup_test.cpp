/*
 * Checks how an asked-for name is matched to the spellings in a directory. Each test fills a fresh
 * TempDir and then looks names up in it, through FindName or ResolveName, without giving a
 * directory.
 */
#include "files/name_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "files/file_error.h"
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
  EXPECT_EQ(FindName("missing"), std::nullopt);
  EXPECT_EQ(FindName(""), std::nullopt);
  // Where FindName gives nullopt, ResolveName hands back the name as asked, so a caller can create
  // that file.
  EXPECT_EQ(ResolveName("new.ctl"), "new.ctl");
}

// Names that match in other cases, none exactly: neither is taken, and nor is the name missing
// (that would make a new file beside them). Each lookup names them all.
TEST(FindName, TwoInOtherCasesAreAnErrorNamingThem) {
  test::TempDir dir;
  dir.Write("TARNO.CUE", "x");
  dir.Write("Tarno.Cue", "x");
  dir.Write("a.ctl", "x");
  dir.Write("A.CTL", "x");
  dir.Write("a.Ctl", "x");
  // Two matches are joined by "both", three by "all". The names stand in byte order, capitals
  // first (A.CTL, a.Ctl, a.ctl), so the text does not hang on directory order.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tarno.cue", "tarno.cue: TARNO.CUE and Tarno.Cue both match; keep one"},
      {"A.ctl", "A.ctl: A.CTL, a.Ctl and a.ctl all match; keep one"},
  };
  for (const auto& [name, message] : cases) {
    // The unary plus turns each lambda into a plain function pointer; without it the two have
    // different types and the list does not compile.
    for (auto lookup : {+[](const std::string& n) { (void)FindName(n); },
                        +[](const std::string& n) { (void)ResolveName(n); }}) {
      try {
        lookup(name);
        ADD_FAILURE() << name << " was taken";
      } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), message);
        EXPECT_EQ(e.file(), name);
      }
    }
  }
  EXPECT_EQ(FindName("TARNO.CUE"), "TARNO.CUE") << "an exact match still wins";
  EXPECT_EQ(FindName("a.ctl"), "a.ctl");
}

}  // namespace
}  // namespace lumeck::files

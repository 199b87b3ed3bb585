// The table of keyword families: what a new family must get right to fit the screens and files.
#include "ctlfile/keywords.h"

#include <gtest/gtest.h>

#include <string>

#include "text/fixed_text.h"

namespace lumeck::ctlfile {
namespace {

TEST(KeywordFamilies, PathsTakeWhatTheLineLeaves) {
  // Each value width is the 50-character line less the keyword and one blank: DUPPATH takes 7 + 1,
  // which leaves 42, and OUTBOUNDPATH 12 + 1, which leaves 37.
  const std::pair<Keyword, std::size_t> widths[] = {
      {Keyword::kDupPath, 42},      {Keyword::kMailPath, 41},    {Keyword::kFilesPath, 40},
      {Keyword::kOutboundPath, 37}, {Keyword::kArchivePath, 38}, {Keyword::kQuickBbsPath, 37}};
  std::size_t paths = 0;
  for (const KeywordFamily& family : Keywords())
    if (family.Shape == Shape::kPath) {
      ++paths;
      EXPECT_EQ(family.Width, kPathWidth) << family.Name;
    }
  // A path family added to the table without a row above fails here; the loop below would pass it
  // by.
  EXPECT_EQ(paths, std::size(widths)) << "the families the path dialog edits";
  for (const auto& [keyword, width] : widths) {
    EXPECT_EQ(FamilyOf(keyword).Shape, Shape::kPath);
    EXPECT_EQ(FamilyOf(keyword).ValueWidth, width);
  }
}

TEST(KeywordFamilies, LabelsAndHelpTextsFitTheirScreens) {
  for (const KeywordFamily& family : Keywords()) {
    EXPECT_EQ(std::string(family.MenuLabel).size(), 21u) << family.Name;
    EXPECT_TRUE(std::string(family.MenuLabel).ends_with("- ")) << family.Name;
    // Compares addresses: the lookup must return the table's own entry.
    EXPECT_EQ(FamilyNamed(text::UpperAscii(family.Name)), &family);
    const auto help = family.HelpText();
    // Stops the test, because the first two lines are indexed next.
    ASSERT_GE(help.size(), 3u) << family.Name;
    EXPECT_LE(help.size(), 15u) << family.Name;
    EXPECT_TRUE(help[0].starts_with(family.Name)) << family.Name;
    EXPECT_EQ(help[1], "") << family.Name;
    for (std::string_view line : help) EXPECT_LE(line.size(), 76u) << line;
  }
  EXPECT_EQ(FamilyNamed("quickbbspath"), &FamilyOf(Keyword::kQuickBbsPath));
  // The lookup takes whole names, unlike the reader, which accepts a NODES line as NODE.
  EXPECT_EQ(FamilyNamed("NODES"), nullptr);
}

}  // namespace
}  // namespace lumeck::ctlfile

// The title box every keyword dialog stands under.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "screens/editors/dialogs.h"
#include "support/screen_asserts.h"
#include "tui/scripted_console.h"

namespace lumeck::editors {
namespace {

// One dialog and where its title must land, in columns counted from 1. The title and its two
// blanks fill the box, so titleColumn is boxLeft + 1.
struct TitleCase {
  const char* title;
  std::function<void(kit::App&)> open;
  int titleColumn;
  int boxLeft, boxRight;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TitleCase.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.title; }

const ctlfile::KeywordFamily& PathTitled(const std::string& title) {
  for (const auto& family : ctlfile::Keywords())
    if (family.Shape == ctlfile::Shape::kPath && title == family.Title) return family;
  // The lookup runs when the dialog is opened, inside EXPECT_THROW, so a misspelt title fails the
  // test as the wrong exception type.
  throw std::logic_error("no such path dialog");
}

std::function<void(kit::App&)> OpenPath(const char* title) {
  return [title](kit::App& app) { EditPath(app, PathTitled(title)); };
}

class DialogTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(DialogTitle, CentredInItsBox) {
  const TitleCase& c = GetParam();
  tui::ScriptedConsole console;
  kit::App app(console, false);
  // No keys are pushed: the dialog draws itself, then throws at its first wait and leaves the
  // screen to inspect.
  EXPECT_THROW(c.open(app), tui::ScriptExhausted);
  const tui::Screen& s = console.screen();
  const std::string title = c.title;
  EXPECT_TEXT(s, 2, c.titleColumn, " " + title + " ") << "one blank column on each side";
  test::ExpectBox(s, 1, c.boxLeft, 3, c.boxRight);
  EXPECT_EQ(s.At(2, c.boxLeft - 1).Ch, 178) << "background left of the box";
  EXPECT_EQ(s.At(24, 80).Ch, 178);
}

// Titles double as test names, so they must be alphanumeric and distinct. " Node " takes columns
// 37 to 42, between the sides at 36 and 43.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogTitle,
    ::testing::Values(TitleCase{"Node", NodeEditor, 37, 36, 43},
                      TitleCase{"PointNet", PointnetEditor, 35, 34, 45},
                      TitleCase{"DupPath", OpenPath("DupPath"), 35, 34, 44},
                      TitleCase{"FilesPath", OpenPath("FilesPath"), 35, 34, 46},
                      TitleCase{"ArchivePath", OpenPath("ArchivePath"), 33, 32, 46},
                      TitleCase{"QuickBBSPath", OpenPath("QuickBBSPath"), 33, 32, 47}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace lumeck::editors

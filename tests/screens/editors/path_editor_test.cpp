/*
 * Plays scripted keys into the path dialog and checks what it leaves in the control file line, how
 * often it beeps and what the screen shows. Each test queues its keys before it calls the dialog,
 * because the call returns only when the dialog ends. A script that stops short of an end makes
 * the dialog ask for a key that is not there; the console then throws ScriptExhausted, and the
 * screen can be examined as the user would see it at that point. The line under test is reached
 * through the keyword's family, so the same steps serve each path keyword.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "screens/editors/dialog_menus.h"
#include "screens/editors/dialogs.h"
#include "support/keys.h"
#include "support/menus.h"
#include "support/screen_asserts.h"
#include "text/fixed_text.h"
#include "tui/scripted_console.h"

namespace lumeck::editors {
namespace {

using ctlfile::Keyword;
using test::Keys;
using test::Text;
using text::Fit;

// The dialog's items by label.
const test::KeySeq kEdit = test::ChooseItem(ValueItems(), " Edit");
const test::KeySeq kHelp = test::ChooseItem(ValueItems(), " Help");
const test::KeySeq kAbort = test::ChooseItem(ValueItems(), " Abort");
const test::KeySeq kOk = test::ChooseItem(ValueItems(), " Ok");

// Throws for a keyword of another shape, so a wrong keyword in a case stops the test instead of
// letting the path dialog loose on a line laid out differently.
const ctlfile::KeywordFamily& Path(Keyword keyword) {
  const ctlfile::KeywordFamily& family = ctlfile::FamilyOf(keyword);
  if (family.Shape != ctlfile::Shape::kPath) throw std::logic_error("no such path keyword");
  return family;
}

// The families the path dialog edits.
std::vector<ctlfile::KeywordFamily> PathFamilies() {
  // Picks by shape and not from a written list, so a path keyword added to the table joins the
  // width test by itself.
  std::vector<ctlfile::KeywordFamily> paths;
  for (const auto& family : ctlfile::Keywords())
    if (family.Shape == ctlfile::Shape::kPath) paths.push_back(family);
  return paths;
}

// Path lines are 50 characters wide. Padding here lets the cases leave out the trailing blanks
// that the stored lines carry.
std::string Line(const std::string& text) { return Fit(text, 50); }

// Hand-written lines of 50 characters with no blank after the keyword.
constexpr const char* kFullDupLine = "DUPPATHC:\\AAAAAAAAAABBBBBBBBBBCCCCCCCCCCDDDDDDDDDD";
constexpr const char* kFullMailLine = "MAILPATHC:\\AAAAAAAAAABBBBBBBBBBCCCCCCCCCCDDDDDDDDD";

class PathEditorTest : public ::testing::Test {
 protected:
  std::string& line(Keyword keyword) { return app.ControlFile.*Path(keyword).Line; }
  // For scripts that end the dialog. If it ends too early, keys stay pending and the check fails;
  // if it ends too late, the uncaught ScriptExhausted fails the test.
  void Edit(Keyword keyword, const test::KeySeq& keys) {
    console.Push(keys);
    EditPath(app, Path(keyword));
    EXPECT_EQ(console.Pending(), 0u);
  }
  // For scripts that leave the dialog open. A dialog that ended by itself would not throw, so this
  // also proves that it is still waiting when the screen is checked.
  void EditUntilWaiting(Keyword keyword, const test::KeySeq& keys) {
    console.Push(keys);
    EXPECT_THROW(EditPath(app, Path(keyword)), tui::ScriptExhausted);
  }
  const tui::Screen& screen() const { return console.screen(); }

  // Must stay above app, which is built from it: members are initialised in the order they are
  // declared.
  tui::ScriptedConsole console;
  kit::App app{console, false};
};

// One run of the dialog from a given line to its end. Both start and stored are written without
// their trailing blanks, and an empty string stands for a line that is all blank.
struct EndCase {
  // Becomes part of the test's name, so it may hold only letters and digits and must not occur
  // twice in the list.
  const char* name;
  Keyword keyword;
  const char* start;
  test::KeySeq keys;
  const char* stored;
  int beeps = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class PathEndCases : public PathEditorTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PathEndCases, StoresPrefixAndUpperCasePath) {
  const EndCase& c = GetParam();
  line(c.keyword) = Line(c.start);
  Edit(c.keyword, c.keys);
  EXPECT_EQ(line(c.keyword), Line(c.stored));
  EXPECT_EQ(console.beeps(), c.beeps);
  // A blank line must count as undefined, but a keyword with no path behind it, as after
  // UndefinedOkDefinesItEmpty, as defined.
  EXPECT_EQ(ctlfile::IsDefined(app.ControlFile, c.keyword), c.stored[0] != '\0');
}

// In RefusedCharactersBeep the dot, the blank, the hyphen and the underscore of "c.d e-f_g" are
// refused, which gives 4 beeps and leaves CDEFG. NoBlankOneShortOfFullOk starts with 49
// characters, so the blank that Ok puts after the keyword brings it to exactly 50; one letter more
// and the line has to stay as it was. NoBlankFullLineEditedOk shows that this limit depends on the
// path at the end, since a shorter new one gets its blank.
INSTANTIATE_TEST_SUITE_P(
    Endings, PathEndCases,
    ::testing::Values(
        EndCase{"UndefinedAbortStaysUndefined", Keyword::kMailPath, "", kAbort, ""},
        EndCase{"UndefinedDupPathAbort", Keyword::kDupPath, "", Keys("Esc Left Right") + kAbort,
                ""},
        EndCase{"UndefinedOkDefinesItEmpty", Keyword::kMailPath, "", kOk, "MAILPATH"},
        EndCase{"LowerCaseEscThenOk", Keyword::kMailPath, "",
                kEdit + Text("c:\\fido\\mail\\") + Keys("Esc") + kOk, "MAILPATH C:\\FIDO\\MAIL\\"},
        EndCase{"EditThenAbortKeepsTheOld", Keyword::kFilesPath, "FILESPATH C:\\IN",
                kEdit + Text("d:\\x") + Keys("Enter") + kAbort, "FILESPATH C:\\IN"},
        EndCase{"EmptyEditKeepsThePath", Keyword::kDupPath, "DUPPATH C:\\DUP",
                kEdit + Keys("Enter") + kOk, "DUPPATH C:\\DUP"},
        EndCase{"LaterEditReplaces", Keyword::kOutboundPath, "",
                kEdit + Text("a") + Keys("Tab") + kEdit + Text("b") + Keys("PgUp") + kOk,
                "OUTBOUNDPATH B"},
        EndCase{"RefusedCharactersBeep", Keyword::kArchivePath, "",
                kEdit + Text("c.d e-f_g") + Keys("Enter") + kOk, "ARCHIVEPATH CDEFG", 4},
        EndCase{"SpaceChoosesEdit", Keyword::kQuickBbsPath, "",
                Keys("Space") + Text("q:\\") + Keys("Enter") + kOk, "QUICKBBSPATH Q:\\"},
        EndCase{"BlanksAfterKeywordShrinkOnAbort", Keyword::kFilesPath, "FILESPATH    C:\\F",
                kAbort, "FILESPATH C:\\F"},
        EndCase{"BlanksAfterKeywordShrinkOnOk", Keyword::kFilesPath, "FILESPATH    C:\\F", kOk,
                "FILESPATH C:\\F"},
        // With no blank after the keyword, Abort gives the line back as it was.
        EndCase{"NoBlankAfterKeywordAbort", Keyword::kDupPath, "DUPPATHC:\\DUP", kAbort,
                "DUPPATHC:\\DUP"},
        EndCase{"NoBlankAfterKeywordOk", Keyword::kDupPath, "DUPPATHC:\\DUP", kOk,
                "DUPPATH C:\\DUP"},
        // A path that fills the line with no blank before it: the blank Ok would put in has no
        // room, so the line stays as it was rather than lose its last character.
        EndCase{"NoBlankFullLineOkKeepsIt", Keyword::kDupPath, kFullDupLine, kOk, kFullDupLine},
        EndCase{"NoBlankFullMailLineOkKeepsIt", Keyword::kMailPath, kFullMailLine, kOk,
                kFullMailLine},
        EndCase{"NoBlankOneShortOfFullOk", Keyword::kDupPath,
                "DUPPATHC:\\AAAAAAAAAABBBBBBBBBBCCCCCCCCCCDDDDDDDDD", kOk,
                "DUPPATH C:\\AAAAAAAAAABBBBBBBBBBCCCCCCCCCCDDDDDDDDD"},
        EndCase{"NoBlankFullLineEditedOk", Keyword::kDupPath, kFullDupLine,
                kEdit + Text("d:\\new") + Keys("Enter") + kOk, "DUPPATH D:\\NEW"}),
    [](const auto& info) { return std::string(info.param.name); });

class PathWidths : public PathEditorTest,
                   public ::testing::WithParamInterface<ctlfile::KeywordFamily> {};

TEST_P(PathWidths, FullWidthPathFillsTheLine) {
  const ctlfile::KeywordFamily& path = GetParam();
  // What the keyword and one blank leave of the 50 characters: 42 for DUPPATH (50 - 7 - 1), 37 for
  // QUICKBBSPATH (50 - 12 - 1).
  const std::size_t width = 50 - path.Name.size() - 1;
  // One character more than fits beeps.
  Edit(path.Keyword, kEdit + Text(std::string(width + 1, 'x')) + Keys("Enter") + kOk);
  // Exactly one beep: the first width characters were all accepted and the extra one was refused.
  EXPECT_EQ(console.beeps(), 1);
  const std::string& stored = app.ControlFile.*path.Line;
  EXPECT_EQ(stored, std::string(path.Name) + " " + std::string(width, 'X'));
  // Nothing to trim means that the last column is used, so the field is not one character too
  // narrow.
  EXPECT_EQ(text::TrimRight(stored).size(), 50u);
}

INSTANTIATE_TEST_SUITE_P(AllSix, PathWidths, ::testing::ValuesIn(PathFamilies()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PathEditorTest, TypedPathIsShownAsTypedUntilTheEnd) {
  // Enter closes the field but not the dialog, so this stops in the menu, before Ok has turned the
  // path into upper case.
  EditUntilWaiting(Keyword::kMailPath, kEdit + Text("c:\\Mail") + Keys("Enter"));
  EXPECT_TEXT(screen(), 5, 18, "c:\\Mail ");
  EXPECT_EQ(line(Keyword::kMailPath), Line("")) << "the line changes only when the dialog ends";
}

TEST_F(PathEditorTest, HelpShowsTheKeywordsTextThenTheSamePath) {
  line(Keyword::kArchivePath) = Line("ARCHIVEPATH C:\\ARC");
  std::vector<std::string> screens;
  // Runs at each wait for a key, the last one included, where the script is already empty.
  console.OnWait = [&](const tui::Screen& s) { screens.push_back(s.Text(5, 3, 25)); };
  EditUntilWaiting(Keyword::kArchivePath, kHelp + Keys("Home"));
  // Two waits for the keys that choose Help, one in the help text, which Home closes, and one in
  // the dialog drawn again. That puts the help text at index 2.
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(screens[2], "ARCHIVEPATH [d:][path][\\]");
  EXPECT_TEXT(screen(), 2, 34, "ArchivePath");
  EXPECT_TEXT(screen(), 5, 18, "C:\\ARC ");
}

TEST_F(PathEditorTest, ResultsOfTheDialog) {
  // Calls PathEditor itself, without the storing that EditPath adds, to see the two parts it
  // returns. Their widths add up to the line: 13 for "QUICKBBSPATH " and 37 for the path make 50.
  const ctlfile::KeywordFamily& path = Path(Keyword::kQuickBbsPath);
  console.Push(kAbort);
  edits::PathParts r = PathEditor(app, path);
  // Aborting on an undefined line gives blanks for the keyword too; a prefix with the keyword in
  // it would define the line.
  EXPECT_EQ(r.Prefix, std::string(13, ' '));
  EXPECT_EQ(r.Path, std::string(37, ' '));
  line(Keyword::kQuickBbsPath) = Line("QUICKBBSPATH C:\\QBBS");
  console.Push(kOk);
  r = PathEditor(app, path);
  EXPECT_EQ(r.Prefix, "QUICKBBSPATH ");
  EXPECT_EQ(r.Path, Fit("C:\\QBBS", 37)) << "the trailing blanks of the field stay";
}

struct LayoutCase {
  bool monochrome;
  int highlight;  // as shown
};

class PathEditorLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PathEditorLayout, BoxesMenuPathAndField) {
  const bool mono = GetParam().monochrome;
  tui::ScriptedConsole console(mono ? tui::DisplayType::kFewColours : tui::DisplayType::kColour);
  kit::App app(console, mono);
  app.ControlFile.DupPathLine = Line("DUPPATH C:\\DUP");
  std::vector<std::string> menuScreen;
  // Keeps the first wait alone, when the menu is up and the stored path still shows. The field
  // opened later covers that path, so the final screen can no longer prove it was there.
  console.OnWait = [&](const tui::Screen& s) {
    if (menuScreen.empty()) menuScreen.push_back(s.Text(5, 18, 7));
  };
  // No key follows the choice of Edit, so the dialog stops in the opened field, before anything is
  // typed.
  console.Push(kEdit);
  EXPECT_THROW(EditPath(app, Path(Keyword::kDupPath)), tui::ScriptExhausted);
  ASSERT_EQ(menuScreen.size(), 1u);
  EXPECT_EQ(menuScreen[0], "C:\\DUP ");
  const tui::Screen& s = console.screen();
  // Path box rows 4 to 6, columns 16 to 62; menu frame rows 7 to 12, columns 1 to 9.
  test::ExpectBox(s, 4, 16, 6, 62);
  test::ExpectBox(s, 7, 1, 12, 9);
  EXPECT_TEXT(s, 8, 2, " Edit  ");
  EXPECT_TEXT(s, 9, 2, " Help  ");
  EXPECT_TEXT(s, 10, 2, " Abort ");
  EXPECT_TEXT(s, 11, 2, " Ok    ");
  // The Edit item keeps its highlight while the field is open, so the menu and the field are both
  // highlighted.
  EXPECT_ATTR(s, 8, 2, 8, GetParam().highlight);
  EXPECT_ATTR(s, 9, 2, 8, 0x0F);
  // DUPPATH leaves 42 characters of path: columns 18 to 59.
  EXPECT_ATTR(s, 5, 18, 59, GetParam().highlight);
  // The two columns between the field and the box's right border stay normal, which shows that the
  // field ends with the 42nd character.
  EXPECT_ATTR(s, 5, 60, 61, 0x0F);
  EXPECT_TEXT(s, 5, 18, std::string(42, ' ')) << "the field starts empty";
  EXPECT_EQ(s.CursorRow(), 5);
  EXPECT_EQ(s.CursorColumn(), 18);
}

INSTANTIATE_TEST_SUITE_P(Schemes, PathEditorLayout,
                         ::testing::Values(LayoutCase{false, 0x4F}, LayoutCase{true, 0x70}));

}  // namespace
}  // namespace lumeck::editors

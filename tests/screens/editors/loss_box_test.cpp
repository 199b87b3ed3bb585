// A save that would drop lines of the file as it was read: the box before it, its lines and
// look, its items by key and by click, and its place before the changed-on-disk box.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ctlfile/writer.h"
#include "kit/save_boxes.h"
#include "screens/editors/keyword_menu.h"
#include "support/keys.h"
#include "support/screen_asserts.h"
#include "support/temp_dir.h"
#include "text/fixed_text.h"
#include "tui/scripted_console.h"

namespace lumeck::editors {
namespace {

using test::Keys;
using tui::ScriptExhausted;

constexpr const char* kComment = "; hub rules: change only after the monthly review";
constexpr const char* kNoKeyword = "not kept: a line of no keyword Lumeck edits";
constexpr unsigned char kVertical = 179;  // the box's side in code page 437

// NODE 120/7, `comments` lines of no keyword, then MAILPATH: each comment line a loss.
std::string WithComments(int comments) {
  std::string bytes = "NODE 120/7\r\n";
  for (int i = 0; i < comments; ++i)
    bytes += i == 0 ? std::string(kComment) + "\r\n" : "; note " + std::to_string(i) + "\r\n";
  return bytes + "MAILPATH C:\\MAIL\\\r\n\x1a";
}

// Where `text` stands on the screen (its first character), if it does.
std::optional<std::pair<int, int>> Find(const tui::Screen& screen, std::string_view text) {
  for (int r = 1; r <= 25; ++r)
    if (const std::size_t at = test::Row(screen, r).find(text); at != std::string::npos)
      return std::pair{r, static_cast<int>(at) + 1};
  return std::nullopt;
}

bool Shows(const tui::Screen& screen, std::string_view text) {
  return Find(screen, text).has_value();
}

bool ShowsKeywordMenu(const tui::Screen& screen) {
  return Shows(screen, kKeywordHeader) && Shows(screen, kSaveItem);
}

bool ShowsLossBox(const tui::Screen& screen) { return Shows(screen, kit::kSaveAllItem); }

// What the loss box shows, read by its content: the text lines above the blank row, then the
// items of its menu.
struct BoxText {
  std::vector<std::string> Lines;
  std::vector<std::string> Items;
};

// The text from (row, column) to the next side of a box, blanks at its end taken off.
std::string UpToSide(const tui::Screen& screen, int row, int column) {
  const std::string cells = test::Row(screen, row).substr(static_cast<std::size_t>(column - 1));
  return std::string(text::TrimRight(cells.substr(0, cells.find(static_cast<char>(kVertical)))));
}

BoxText ReadLossBox(const tui::Screen& screen) {
  BoxText box;
  const std::optional<std::pair<int, int>> first = Find(screen, "Saving ");
  if (!first) return box;
  const auto [top, column] = *first;
  int row = top;
  for (; row <= 25 && !UpToSide(screen, row, column).empty(); ++row)
    box.Lines.push_back(UpToSide(screen, row, column));
  // The blank row, then the menu's frame; its items stand one column in.
  for (row += 2; row <= 25 && screen.At(row, column).Ch == kVertical; ++row)
    box.Items.push_back(UpToSide(screen, row, column + 1));
  return box;
}

// A run with tarno.ctl listed; it records each box as it first waits, in the order they came.
struct Session {
  explicit Session(bool monochrome = false) : app(console, monochrome) {
    app.NodeAddress = "123/45     ";
    app.ControlFiles.Count = 1;
    app.ControlFiles.Names[0] = text::Fit("tarno.ctl", registry::kNameWidth);
    console.OnWait = [this](const tui::Screen& screen) {
      if (!menuSeen && ShowsKeywordMenu(screen)) {
        menuSeen = true;
        if (meanwhile) meanwhile();
      }
      const char* now = ShowsLossBox(screen)             ? "loss"
                        : Shows(screen, kit::kSinceRead) ? "changed"
                        : Shows(screen, "Cannot save")   ? "failed"
                                                         : nullptr;
      if (now != nullptr && now != inBox) {
        boxes.emplace_back(now);
        if (boxes.back() == "loss" && !lossBox) lossBox = screen;
      }
      inBox = now;
    };
  }

  // Opens tarno.ctl and runs `keys`; true when it returned to the main menu, false when it still
  // waits in the keyword menu.
  bool Run(const test::KeySeq& keys) {
    console.Push(Keys("Enter") + keys);
    try {
      EditControlFile(app);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  tui::ScriptedConsole console;
  kit::App app;
  std::function<void()> meanwhile;  // once, when the keyword menu first waits
  bool menuSeen = false;
  const char* inBox = nullptr;
  std::vector<std::string> boxes;      // "loss", "changed", "failed", as each came
  std::optional<tui::Screen> lossBox;  // as the first loss box waited for its first key
};

// The node dialog's net becomes 9, Done, then Save.
test::KeySeq EditAndSave() { return Keys("Enter Enter 9 Enter End Enter End Enter"); }

TEST(LossBoxLook, OneLossInColourAndMonochrome) {
  for (const bool monochrome : {false, true}) {
    test::TempDir dir;
    dir.Write("tarno.ctl", WithComments(1));
    Session s(monochrome);
    EXPECT_FALSE(s.Run(Keys("End Enter")));
    ASSERT_TRUE(s.lossBox) << monochrome;
    const tui::Screen& box = *s.lossBox;
    test::ExpectPicture(box, 7, 13,
                        {"┌─────────────────────────────────────────────────────┐",  //
                         "│ Saving tarno.ctl drops 1 line                       │",  //
                         "│ line 2: not kept: a line of no keyword Lumeck edits │",  //
                         "│                                                     │",  //
                         "│ ┌──────────────────────────┐                        │",  //
                         "│ │ Back to the keyword menu │                        │",  //
                         "│ │ Save all the same        │                        │",  //
                         "│ │ Leave without saving     │                        │",  //
                         "│ └──────────────────────────┘                        │",  //
                         "└─────────────────────────────────────────────────────┘"});
    const int bar = monochrome ? 0x70 : 0x4F;
    for (int r = 7; r <= 16; ++r)
      if (r != 12) {
        EXPECT_ATTR(box, r, 13, 67, 0x0F) << "row " << r;
      }
    EXPECT_ATTR(box, 12, 13, 15, 0x0F);
    EXPECT_ATTR(box, 12, 16, 41, bar) << "the bar over the first item";
    EXPECT_ATTR(box, 12, 42, 67, 0x0F);
    for (int r = 8; r <= 17; ++r) EXPECT_ATTR(box, r, 68, 69, 0x70) << "shadow, row " << r;
    EXPECT_ATTR(box, 17, 15, 69, 0x70);
    EXPECT_EQ(dir.Read("tarno.ctl"), WithComments(1)) << "nothing written while the box waits";
  }
}

// The lines for one loss, eight, and more than eight, with and without a backup; a line too
// long for the screen is cut.
TEST(LossBoxLook, ItsLinesByTheLosses) {
  const std::string tail = "and 4 more: lumeck --check lists them all";
  std::vector<std::string> eight;
  for (int i = 0; i < 8; ++i) eight.push_back("line " + std::to_string(i + 2) + ": " + kNoKeyword);
  // The 1000000th line replaced by the next: the words run past the box's 72 columns.
  const std::string far = std::string(999999, '\n') + "OUTBOUNDPATH A\r\nOUTBOUNDPATH B\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    bool backup;
    std::vector<std::string> lines;
  };
  std::vector<Case> cases = {
      {"one",
       WithComments(1),
       false,
       {"Saving tarno.ctl drops 1 line", "line 2: not kept: a line of no keyword Lumeck edits"}},
      {"one with a backup",
       WithComments(1),
       true,
       {"Saving tarno.ctl drops 1 line", "line 2: not kept: a line of no keyword Lumeck edits",
        "tarno.ctl~ keeps the file as it is now"}},
      {"eight", WithComments(8), false, {"Saving tarno.ctl drops 8 lines"}},
      {"twelve with a backup", WithComments(12), true, {"Saving tarno.ctl drops 12 lines"}},
      {"two losses on one line",
       "; hub rules\x1a and more\r\n",
       false,
       {"Saving tarno.ctl drops 1 line", "line 1: " + std::string(kNoKeyword),
        "line 1: not kept: the text after the end-of-file byte 26"}},
      {"cut to the screen",
       far,
       false,
       {"Saving tarno.ctl drops 1 line",
        "line 1000000: not kept: replaced by the OUTBOUNDPATH line at line 100000"}},
  };
  cases[2].lines.insert(cases[2].lines.end(), eight.begin(), eight.end());
  cases[3].lines.insert(cases[3].lines.end(), eight.begin(), eight.end());
  cases[3].lines.push_back(tail);
  cases[3].lines.emplace_back("tarno.ctl~ keeps the file as it is now");
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.Write("tarno.ctl", c.bytes);
    Session s;
    s.app.Saves.Backup = c.backup;
    EXPECT_FALSE(s.Run(Keys("End Enter")));
    ASSERT_TRUE(s.lossBox) << c.name;
    const BoxText box = ReadLossBox(*s.lossBox);
    EXPECT_EQ(box.Lines, c.lines) << c.name;
    EXPECT_EQ(box.Items, (std::vector<std::string>{" Back to the keyword menu",
                                                   " Save all the same", " Leave without saving"}))
        << c.name;
    EXPECT_EQ(s.lossBox->CursorColumn(), Find(*s.lossBox, kBackItem)->second + 26) << c.name;
  }
}

// The backup is named as the file found on disk is.
TEST(LossBoxLook, TheBackupLineNamesTheFileFound) {
  test::TempDir dir;
  dir.Write("TARNO.CTL", WithComments(1));
  Session s;
  s.app.Saves.Backup = true;
  EXPECT_FALSE(s.Run(Keys("End Enter")));
  ASSERT_TRUE(s.lossBox);
  const BoxText box = ReadLossBox(*s.lossBox);
  EXPECT_EQ(box.Lines.front(), "Saving tarno.ctl drops 1 line");
  EXPECT_EQ(box.Lines.back(), "TARNO.CTL~ keeps the file as it is now");
}

enum class After { kBack, kSaved, kLeft };

// An item chosen by keys, or clicked by its label.
struct Choice {
  const char* name;
  const char* keys;  // empty: a click on `click`
  const char* click;
  After after;
  const char* bytes;  // tarno.ctl on disk afterwards
  int beeps = 0;
};

void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

const std::string kLossy = WithComments(1);
// The edit saved: the comment gone, every line at its field's width.
const std::string kSaved = "NODE 9/7                 \r\n" + std::string(50, ' ') + "\r\n" +
                           "MAILPATH C:\\MAIL\\" + std::string(33, ' ') + "\r\n" +
                           std::string(50, ' ') + "\r\n" + std::string(50, ' ') + "\r\n" +
                           std::string(50, ' ') + "\r\n\x1a";

class LossBoxChoices : public ::testing::TestWithParam<Choice> {};

TEST_P(LossBoxChoices, BackSaveAllOrLeave) {
  const Choice& c = GetParam();
  test::KeySeq keys = Keys(c.keys);
  if (*c.keys == '\0') {
    // Where the item stands: the same box, shown once to look.
    test::TempDir probe;
    probe.Write("tarno.ctl", kLossy);
    Session look;
    look.Run(EditAndSave());
    ASSERT_TRUE(look.lossBox);
    const std::optional<std::pair<int, int>> at = Find(*look.lossBox, c.click);
    ASSERT_TRUE(at) << c.click;
    keys = Keys("Click@" + std::to_string(at->first) + "," + std::to_string(at->second + 3));
  }
  test::TempDir dir;
  dir.Write("tarno.ctl", kLossy);
  Session s;
  const bool returned = s.Run(EditAndSave() + keys);
  EXPECT_EQ(s.boxes, std::vector<std::string>{"loss"}) << "asked once, and only this box";
  EXPECT_EQ(s.console.beeps(), c.beeps);
  EXPECT_EQ(s.console.Pending(), 0u);
  EXPECT_EQ(dir.Read("tarno.ctl"), c.bytes);
  EXPECT_EQ(dir.Listing(), "tarno.ctl\n");
  EXPECT_FALSE(ShowsLossBox(s.console.screen())) << "the box is gone";
  switch (c.after) {
    case After::kBack:
      EXPECT_FALSE(returned);
      EXPECT_TRUE(ShowsKeywordMenu(s.console.screen()));
      EXPECT_EQ(s.app.ControlFile.NodeLine, "NODE 9/7                 ") << "the edit is kept";
      break;
    case After::kSaved:
      EXPECT_TRUE(returned);
      EXPECT_EQ(s.app.ControlFile.NodeLine, "NODE 9/7                 ");
      break;
    case After::kLeft:
      EXPECT_TRUE(returned);
      EXPECT_EQ(s.app.ControlFile.NodeLine, "NODE 120/7               ") << "the edit is dropped";
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Items, LossBoxChoices,
    ::testing::Values(Choice{"Enter", "Enter", "", After::kBack, kLossy.c_str()},
                      Choice{"Esc", "Esc", "", After::kBack, kLossy.c_str()},
                      Choice{"Space", "Space", "", After::kBack, kLossy.c_str()},
                      Choice{"DownEnter", "Down Enter", "", After::kSaved, kSaved.c_str()},
                      Choice{"DownDownEnter", "Down Down Enter", "", After::kLeft, kLossy.c_str()},
                      Choice{"UpWraps", "Up Enter", "", After::kLeft, kLossy.c_str()},
                      Choice{"EscFromSecond", "Down Esc", "", After::kBack, kLossy.c_str()},
                      Choice{"LettersBeep", "s S l Enter", "", After::kBack, kLossy.c_str(), 3},
                      Choice{"ClickBack", "", kBackItem, After::kBack, kLossy.c_str()},
                      Choice{"ClickSaveAll", "", kit::kSaveAllItem, After::kSaved, kSaved.c_str()},
                      Choice{"ClickLeave", "", kit::kLeaveItem, After::kLeft, kLossy.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

// Every file Lumeck wrote itself, and any file in the form it writes but for blanks, blank
// lines and case, saves with no box.
TEST(LossBox, NoBoxForAFileThatLosesNothing) {
  ctlfile::ControlFile model;
  ctlfile::SetDefaults(model, "120/7      ");
  const std::string written = ctlfile::WriteControlFile(model);
  for (const std::string& bytes :
       {written, std::string("\r\n  node 120/7  \r\n\r\nmailPath c:\\mail\r\n"), std::string()}) {
    test::TempDir dir;
    dir.Write("tarno.ctl", bytes);
    Session s;
    EXPECT_TRUE(s.Run(EditAndSave()));
    EXPECT_TRUE(s.boxes.empty());
    EXPECT_EQ(dir.Read("tarno.ctl"), ctlfile::WriteControlFile(s.app.ControlFile));
  }
  // Nor for a file not on disk yet.
  test::TempDir dir;
  Session s;
  EXPECT_TRUE(s.Run(EditAndSave()));
  EXPECT_TRUE(s.boxes.empty());
}

// Back from the box, the next save asks again; a save asks once, before the changed-on-disk box,
// and the backup guard and the failed-save box still come after it.
TEST(LossBox, ComesFirstOncePerSave) {
  const char* const kOther = "NODE 1/1\r\n\x1a";
  {
    test::TempDir dir;
    dir.Write("tarno.ctl", kLossy);
    Session s;
    s.meanwhile = [kOther] {
      ::unlink("tarno.ctl");
      const int fd = ::open("tarno.ctl", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const auto size = static_cast<ssize_t>(std::string_view(kOther).size());
      ASSERT_EQ(::write(fd, kOther, static_cast<std::size_t>(size)), size);
      ::close(fd);
    };
    // Back, Save again; Save all the same, then Back from the changed-on-disk box; Save, Save
    // all the same, Save over it.
    EXPECT_TRUE(s.Run(EditAndSave() + Keys("Enter End Enter Down Enter Enter End Enter Down Enter "
                                           "Down Enter")));
    EXPECT_EQ(s.boxes, (std::vector<std::string>{"loss", "loss", "changed", "loss", "changed"}));
    EXPECT_EQ(s.console.Pending(), 0u);
    EXPECT_EQ(dir.Read("tarno.ctl"), kSaved);
  }
  {
    // Leave without saving from the changed-on-disk box, after the loss box.
    test::TempDir dir;
    dir.Write("tarno.ctl", kLossy);
    Session s;
    s.meanwhile = [] { ::unlink("tarno.ctl"); };
    EXPECT_TRUE(s.Run(EditAndSave() + Keys("Down Enter Down Down Enter")));
    EXPECT_EQ(s.boxes, (std::vector<std::string>{"loss", "changed"}));
    EXPECT_FALSE(dir.Exists("tarno.ctl"));
  }
  {
    // The backup guard after the loss box: NAME~ is a listed file, so the save stops.
    test::TempDir dir;
    dir.Write("tarno.ctl", kLossy);
    dir.Write("tarno.ctl~", "mine\r\n");
    Session s;
    s.app.ControlFiles.Count = 2;
    s.app.ControlFiles.Names[1] = text::Fit("tarno.ctl~", registry::kNameWidth);
    s.app.Saves.Backup = true;
    EXPECT_FALSE(s.Run(EditAndSave() + Keys("Down Enter Enter")));
    EXPECT_EQ(s.boxes, (std::vector<std::string>{"loss", "failed"}));
    EXPECT_EQ(dir.Read("tarno.ctl"), kLossy);
    EXPECT_EQ(dir.Read("tarno.ctl~"), "mine\r\n");
  }
}

}  // namespace
}  // namespace lumeck::editors

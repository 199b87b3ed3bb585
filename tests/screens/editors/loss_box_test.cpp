// A save that would drop lines of the file as it was read: the box before it, its lines and
// look, its items by key and by click, and its place before the changed-on-disk box.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "ctlfile/writer.h"
#include "kit/save_boxes.h"
#include "screens/editors/keyword_menu.h"
#include "screens/editors/open_control_file.h"
#include "support/box_keys.h"
#include "support/keys.h"
#include "support/menus.h"
#include "support/run_to.h"
#include "support/screen_asserts.h"
#include "support/temp_dir.h"
#include "text/fixed_text.h"
#include "tui/scripted_console.h"

namespace lumeck::editors {
namespace {

using test::Keys;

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

using test::Find;
using test::Shows;
using test::ShowsKeywordMenu;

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
  const std::optional<test::Spot> first = Find(screen, "Saving ");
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

  // Opens tarno.ctl and runs `keys`; true when it returned to the main menu, false when the
  // keys ran out first.
  bool Run(const test::KeySeq& keys) { return RunTo(keys, nullptr) == test::Ended::kReturned; }

  // Opens tarno.ctl and runs `keys`, to the screen `arrived` looks for.
  test::Ended RunTo(const test::KeySeq& keys, bool (*arrived)(const tui::Screen&)) {
    console.Push(Keys("Enter") + keys);
    return test::RunTo(
        console, [arrived](const tui::Screen& screen) { return arrived && arrived(screen); },
        [this] { EditControlFile(app); });
  }

  // Opens tarno.ctl and saves it at once, to the loss box.
  bool SaveToLossBox() { return RunTo(test::SaveItem(), ShowsLossBox) == test::Ended::kArrived; }

  tui::ScriptedConsole console;
  kit::App app;
  std::function<void()> meanwhile;  // once, when the keyword menu first waits
  bool menuSeen = false;
  const char* inBox = nullptr;
  std::vector<std::string> boxes;      // "loss", "changed", "failed", as each came
  std::optional<tui::Screen> lossBox;  // as the first loss box waited for its first key
};

// The node dialog's net becomes 9, Done, then Save.
test::KeySeq EditAndSave() {
  return test::ChooseKeyword("Node") + Keys("Enter 9 Enter End Enter") + test::SaveItem();
}

TEST(LossBoxLook, OneLossInColourAndMonochrome) {
  for (const bool monochrome : {false, true}) {
    test::TempDir dir;
    dir.Write("tarno.ctl", WithComments(1));
    Session s(monochrome);
    EXPECT_TRUE(s.SaveToLossBox());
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
// long for the screen loses its last words whole, never a digit of a line number.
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
        "line 1000000: not kept: replaced by the OUTBOUNDPATH line at line"}},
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
    EXPECT_TRUE(s.SaveToLossBox());
    ASSERT_TRUE(s.lossBox) << c.name;
    const BoxText box = ReadLossBox(*s.lossBox);
    EXPECT_EQ(box.Lines, c.lines) << c.name;
    EXPECT_EQ(box.Items, (std::vector<std::string>{" Back to the keyword menu",
                                                   " Save all the same", " Leave without saving"}))
        << c.name;
    EXPECT_EQ(s.lossBox->CursorColumn(), Find(*s.lossBox, kBackItem)->Column + 26) << c.name;
  }
}

// The backup is named as the file found on disk is.
TEST(LossBoxLook, TheBackupLineNamesTheFileFound) {
  test::TempDir dir;
  dir.Write("TARNO.CTL", WithComments(1));
  Session s;
  s.app.Saves.Backup = true;
  EXPECT_TRUE(s.SaveToLossBox());
  ASSERT_TRUE(s.lossBox);
  const BoxText box = ReadLossBox(*s.lossBox);
  EXPECT_EQ(box.Lines.front(), "Saving tarno.ctl drops 1 line");
  EXPECT_EQ(box.Lines.back(), "TARNO.CTL~ keeps the file as it is now");
}

const std::string kLossy = WithComments(1);
// The edit saved: the comment gone, every line at its field's width.
const std::string kSaved = "NODE 9/7                 \r\n" + std::string(50, ' ') + "\r\n" +
                           "MAILPATH C:\\MAIL\\" + std::string(33, ' ') + "\r\n" +
                           std::string(50, ' ') + "\r\n" + std::string(50, ' ') + "\r\n" +
                           std::string(50, ' ') + "\r\n\x1a";

// The box's items, the way back first.
const std::vector<std::string> kItems = {kBackItem, kit::kSaveAllItem, kit::kLeaveItem};

class LossBoxChoices : public ::testing::TestWithParam<test::BoxKey> {};

// Back: the keyword menu drawn anew, the edit kept, nothing written; saved all the same or left
// without saving: the main menu.
TEST_P(LossBoxChoices, BackSaveAllOrLeave) {
  const test::BoxKey& c = GetParam();
  test::TempDir dir;
  dir.Write("tarno.ctl", kLossy);
  Session s;
  s.console.Push(test::ChooseMainItem("Edit an existing") + Keys("Enter") + EditAndSave());
  const test::BoxDrive drive = test::DriveBox(
      s.console, c, kItems, ShowsLossBox,
      [](const tui::Screen& screen, int item) {
        return item == 1 ? test::KeywordBarOnFirst(screen, 0x4F) : test::ShowsMainMenu(screen);
      },
      [&] { app::MainMenuLoop(s.app); });
  EXPECT_EQ(drive.How, test::Ended::kArrived)
      << (drive.Item == 1 ? "back at the keyword menu" : "back at the main menu");
  EXPECT_TRUE(drive.KeysUsed) << "the box came with the save";
  EXPECT_EQ(s.boxes, std::vector<std::string>{"loss"}) << "asked once, and only this box";
  EXPECT_EQ(s.console.beeps(), c.Beeps);
  EXPECT_EQ(dir.Read("tarno.ctl"), drive.Item == 2 ? kSaved : kLossy);
  EXPECT_EQ(dir.Listing(), "tarno.ctl\n");
  EXPECT_EQ(s.app.ControlFile.NodeLine,
            drive.Item == 3 ? "NODE 120/7               " : "NODE 9/7                 ")
      << (drive.Item == 3 ? "the edit is dropped" : "the edit is kept");
}

INSTANTIATE_TEST_SUITE_P(Items, LossBoxChoices, ::testing::ValuesIn(test::BoxKeys()),
                         test::BoxKeyName());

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
    EXPECT_TRUE(s.Run(EditAndSave() + Keys("Enter") + test::SaveItem() + Keys("Down Enter Enter") +
                      test::SaveItem() + Keys("Down Enter Down Enter")));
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
    EXPECT_EQ(s.RunTo(EditAndSave() + Keys("Down Enter Enter"),
                      [](const tui::Screen& screen) {
                        return ShowsKeywordMenu(screen) && !Shows(screen, "Cannot save");
                      }),
              test::Ended::kArrived)
        << "back at the keyword menu";
    EXPECT_EQ(s.boxes, (std::vector<std::string>{"loss", "failed"}));
    EXPECT_EQ(dir.Read("tarno.ctl"), kLossy);
    EXPECT_EQ(dir.Read("tarno.ctl~"), "mine\r\n");
  }
}

}  // namespace
}  // namespace lumeck::editors

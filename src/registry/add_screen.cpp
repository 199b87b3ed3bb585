// The main menu's " Add a control file    " screen.
#include <string>
#include <vector>

#include "app/app.h"
#include "app/frame.h"
#include "files/fixed_text.h"
#include "registry/control_file_list.h"
#include "tui/box.h"

namespace lumeck::registry {

namespace {

constexpr int kLeft = 28;
constexpr int kAddItem = 1;

const std::vector<std::string>& AddItems() {
  static const std::vector<std::string> items = {" Add a control file  ", " Return to main menu "};
  return items;
}

// The registry file itself is never listed, nor a name that means a directory.
bool Refused(const std::string& typed) {
  const std::string bare = files::UpperAscii(files::Trim(typed));
  return bare == "TARNO.CUE" || bare == "." || bare == "..";
}

void DrawAddScreen(app::App& app) {
  tui::Screen& screen = app.screen();
  screen.Clear();
  app::ScreenBackground(screen);
  ShowControlFileList(app, kListTitle, kLeft);
  tui::BoxDrawer(screen, 2, 2, 5, 24, 0, app.colours.text, app.colours.pattern);
}

// The menu, its items then written back unhighlighted.
int AddMenu(app::App& app) {
  const int choice = app::StandardMenu(app, AddItems(), 2, 2);
  tui::Screen& screen = app.screen();
  screen.SetTextAttribute(app.colours.text);
  for (int i = 0; i < 2; ++i) {
    screen.MoveCursor(3 + i, 3);
    screen.Write(AddItems()[i]);
  }
  return choice;
}

}  // namespace

void AddScreen(app::App& app) {
  const int entryCount = app.controlFiles.count;
  for (;;) {
    DrawAddScreen(app);
    int choice = AddMenu(app);
    while (choice == kAddItem && app.controlFiles.count >= kMaxControlFiles) choice = AddMenu(app);
    if (choice != kAddItem) {
      if (app.controlFiles.count != entryCount) SaveChanges(app, Change::kAdditions, entryCount);
      return;
    }
    const EnteredName entered = EnterControlFileName(app, kListTitle, kLeft);
    if (entered.exitKey == 0 || files::IsAllBlanks(entered.text) || Refused(entered.text)) continue;
    ++app.controlFiles.count;
    app.controlFiles.Name(app.controlFiles.count) = entered.text;
  }
}

}  // namespace lumeck::registry

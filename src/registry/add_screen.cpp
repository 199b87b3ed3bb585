// The main menu's " Add a control file    " screen.
#include <string>
#include <vector>

#include "app/app.h"
#include "app/frame.h"
#include "files/fixed_text.h"
#include "registry/control_file_list.h"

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
  // Trimmed and upper-cased first, so " tarno.cue " is refused as well.
  const std::string bare = files::UpperAscii(files::Trim(typed));
  return bare == "TARNO.CUE" || bare == "." || bare == "..";
}

}  // namespace

void AddScreen(app::App& app) {
  // Names are only appended here, so a count that differs on leaving is enough to show that
  // something needs saving.
  const int entryCount = app.controlFiles.count;
  for (;;) {
    DrawListEditScreen(app, kLeft, 24);
    int choice = ListEditMenu(app, AddItems());
    // With all ten positions taken, choosing to add just runs the menu again, which keeps the new
    // position inside Names.
    while (choice == kAddItem && app.controlFiles.count >= kMaxControlFiles)
      choice = ListEditMenu(app, AddItems());
    if (choice != kAddItem) {
      if (app.controlFiles.count != entryCount) SaveChanges(app, Change::kAdditions, entryCount);
      return;
    }
    const EnteredName entered = EnterControlFileName(app, kListTitle, kLeft);
    // None of these changes the list: the screen is drawn again and the menu restarts.
    if (entered.exitKey == 0 || files::IsAllBlanks(entered.text) || Refused(entered.text)) continue;
    // Positions start at 1, so the raised count is the new name's position: after 3 names it goes
    // to 4.
    ++app.controlFiles.count;
    app.controlFiles.Name(app.controlFiles.count) = entered.text;
  }
}

}  // namespace lumeck::registry

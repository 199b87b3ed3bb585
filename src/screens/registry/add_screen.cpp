#include "screens/registry/registry_screens.h"

// The main menu's " Add a control file    " screen.
#include <string>
#include <vector>

#include "edits/registry_edits.h"
#include "kit/app.h"
#include "kit/frame.h"
#include "registry/control_file_list.h"
#include "text/fixed_text.h"

namespace lumeck::registry_screens {

namespace {

constexpr int kLeft = 28;
constexpr int kAddItem = 1;

const std::vector<std::string>& AddItems() {
  static const std::vector<std::string> items = {" Add a control file  ", " Return to main menu "};
  return items;
}

}  // namespace

void AddScreen(kit::App& app) {
  const int entryCount = app.ControlFiles.Count;
  for (;;) {
    DrawListEditScreen(app, kLeft, 24);
    int choice = ListEditMenu(app, AddItems());
    while (choice == kAddItem && !edits::CanAddControlFile(app.ControlFiles))
      choice = ListEditMenu(app, AddItems());
    if (choice != kAddItem) {
      // Back from a failed save, the list as edited, to mend the cause and save again.
      if (app.ControlFiles.Count != entryCount && SaveChanges(app, Change::kAdditions, entryCount))
        continue;
      return;
    }
    const EnteredName entered = EnterControlFileName(app, kListTitle, kLeft);
    if (entered.ExitKey == 0 || text::IsAllBlanks(entered.Text) ||
        !edits::RefusalOfName(entered.Text).empty())
      continue;
    edits::AddControlFile(app.ControlFiles, entered.Text);
  }
}

}  // namespace lumeck::registry_screens

#include "screens/registry/registry_screens.h"

// The main menu's " Add a control file    " screen.
#include <string>
#include <vector>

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

// The registry's own files are never listed, nor a name that means a directory.
bool Refused(const std::string& typed) {
  const std::string_view bare = text::Trim(typed);
  return registry::IsRegistryFileName(typed) || bare == "." || bare == "..";
}

}  // namespace

void AddScreen(kit::App& app) {
  const int entryCount = app.ControlFiles.Count;
  for (;;) {
    DrawListEditScreen(app, kLeft, 24);
    int choice = ListEditMenu(app, AddItems());
    while (choice == kAddItem && app.ControlFiles.Count >= registry::kMaxControlFiles)
      choice = ListEditMenu(app, AddItems());
    if (choice != kAddItem) {
      // Back from a failed save, the list as edited, to mend the cause and save again.
      if (app.ControlFiles.Count != entryCount && SaveChanges(app, Change::kAdditions, entryCount))
        continue;
      return;
    }
    const EnteredName entered = EnterControlFileName(app, kListTitle, kLeft);
    if (entered.ExitKey == 0 || text::IsAllBlanks(entered.Text) || Refused(entered.Text)) continue;
    ++app.ControlFiles.Count;
    app.ControlFiles.Name(app.ControlFiles.Count) = entered.Text;
  }
}

}  // namespace lumeck::registry_screens

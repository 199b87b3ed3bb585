#include "screens/registry/registry_screens.h"

// The main menu's " Delete a control file " screen with its confirmation.
#include <string>
#include <vector>

#include "kit/app.h"
#include "kit/frame.h"
#include "registry/control_file_list.h"
#include "text/field_list.h"

namespace lumeck::registry_screens {

namespace {

constexpr int kLeft = 31;
constexpr int kDeleteItem = 1;
constexpr const char* kConfirmation = "Delete this file ?";

const std::vector<std::string>& DeleteItems() {
  static const std::vector<std::string> items = {" Delete a control file ",
                                                 " Return to main menu   "};
  return items;
}

// " No  " first; the question stays until it is answered.
bool ConfirmDelete(kit::App& app) {
  const kit::ColourScheme& c = app.Colours;
  tui::Screen& screen = app.screen();
  const int n = app.ControlFiles.Count;
  screen.SetTextAttribute(c.emphasis);
  kit::FramedBox(app, n + 8, 28, n + 10, 49);
  screen.MoveCursor(n + 9, 30);
  screen.Write(kConfirmation);
  screen.SetTextAttribute(c.text);
  kit::FramedBox(app, n + 11, 36, n + 14, 41);
  return kit::StandardMenu(app, kit::NoYesItems(), n + 11, 36) == kit::kYes;
}

void RemoveAt(registry::ControlFileList& list, int position) {
  text::CloseUp(list.Names, list.Count, position, registry::kNameWidth);
  --list.Count;
}

}  // namespace

void DeleteScreen(kit::App& app) {
  const int entryCount = app.ControlFiles.Count;
  for (;;) {
    DrawListEditScreen(app, kLeft, 27);
    int choice = ListEditMenu(app, DeleteItems());
    while (choice == kDeleteItem && app.ControlFiles.Count <= 1)
      choice = ListEditMenu(app, DeleteItems());
    if (choice != kDeleteItem) {
      // Back from a failed save, the list as edited, to mend the cause and save again.
      if (app.ControlFiles.Count != entryCount && SaveChanges(app, Change::kDeletions, entryCount))
        continue;
      return;
    }
    const int position = PickControlFile(app, kListTitle, kLeft);
    if (position == 0) continue;
    if (ConfirmDelete(app)) RemoveAt(app.ControlFiles, position);
  }
}

}  // namespace lumeck::registry_screens

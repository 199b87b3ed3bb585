// The main menu's " Delete a control file " screen with its confirmation.
#include <string>
#include <vector>

#include "app/app.h"
#include "app/frame.h"
#include "registry/control_file_list.h"

namespace lumeck::registry {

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
bool ConfirmDelete(app::App& app) {
  const app::ColourScheme& c = app.colours;
  tui::Screen& screen = app.screen();
  const int n = app.controlFiles.count;
  screen.SetTextAttribute(c.emphasis);
  app::FramedBox(app, n + 8, 28, n + 10, 49);
  screen.MoveCursor(n + 9, 30);
  screen.Write(kConfirmation);
  screen.SetTextAttribute(c.text);
  app::FramedBox(app, n + 11, 36, n + 14, 41);
  return app::StandardMenu(app, app::NoYesItems(), n + 11, 36) == app::kYes;
}

// The names after the position move up by one; the vacated last field is left blank.
void RemoveAt(ControlFileList& list, int position) {
  for (int i = position; i < list.count; ++i) list.Name(i) = list.Name(i + 1);
  list.Name(list.count) = std::string(kNameWidth, ' ');
  --list.count;
}

}  // namespace

void DeleteScreen(app::App& app) {
  const int entryCount = app.controlFiles.count;
  for (;;) {
    DrawListEditScreen(app, kLeft, 27);
    int choice = ListEditMenu(app, DeleteItems());
    while (choice == kDeleteItem && app.controlFiles.count <= 1)
      choice = ListEditMenu(app, DeleteItems());
    if (choice != kDeleteItem) {
      if (app.controlFiles.count != entryCount) SaveChanges(app, Change::kDeletions, entryCount);
      return;
    }
    const int position = PickControlFile(app, kListTitle, kLeft);
    if (position == 0) continue;
    if (ConfirmDelete(app)) RemoveAt(app.controlFiles, position);
  }
}

}  // namespace lumeck::registry

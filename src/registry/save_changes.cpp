// "Save changes?" after the Add or Delete screen changed the list.
#include <string>
#include <vector>

#include "app/app.h"
#include "app/frame.h"
#include "registry/control_file_list.h"

namespace lumeck::registry {

namespace {

constexpr const char* kQuestion = "Save changes?";
constexpr int kYes = 1;

const std::vector<std::string>& SaveItems() {
  static const std::vector<std::string> items = {" Yes (Saves information)   ",
                                                 " No (All information lost) "};
  return items;
}

}  // namespace

void SaveChanges(app::App& app, Change change, int entryCount) {
  const app::ColourScheme& c = app.colours;
  tui::Screen& screen = app.screen();
  screen.Clear();
  app::ScreenBackground(screen);
  app::FramedBox(app, 1, 7, 3, 23);
  screen.SetTextAttribute(c.text);
  screen.MoveCursor(2, 9);
  screen.Write(kQuestion);
  app::FramedBox(app, 4, 1, 7, 29);
  // Any answer but kYes counts as No and undoes the change in memory.
  if (app::StandardMenu(app, SaveItems(), 4, 1) == kYes) {
    SaveControlFileList(app.controlFiles);
  } else if (change == Change::kAdditions) {
    // entryCount is the number of entries to keep. With 3 kept and 5 in the list, names 4 and 5
    // are blanked and the count returns to 3; the count drops last because the loop runs up to it.
    for (int i = entryCount + 1; i <= app.controlFiles.count; ++i)
      app.controlFiles.Name(i) = std::string(kNameWidth, ' ');
    app.controlFiles.count = entryCount;
  } else {
    // Cutting back to entryCount only undoes entries added at the end, so other changes are undone
    // by loading the list again.
    LoadControlFileList(app);
  }
}

}  // namespace lumeck::registry

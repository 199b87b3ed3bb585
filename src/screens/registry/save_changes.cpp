#include "screens/registry/registry_screens.h"

// "Save changes?" after the Add or Delete screen changed the list.
#include <string>
#include <vector>

#include "kit/app.h"
#include "kit/frame.h"
#include "registry/control_file_list.h"

namespace lumeck::registry_screens {

namespace {

constexpr const char* kQuestion = "Save changes?";
constexpr int kYes = 1;

const std::vector<std::string>& SaveItems() {
  static const std::vector<std::string> items = {" Yes (Saves information)   ",
                                                 " No (All information lost) "};
  return items;
}

}  // namespace

void SaveChanges(kit::App& app, Change change, int entryCount) {
  const kit::ColourScheme& c = app.Colours;
  tui::Screen& screen = app.screen();
  screen.Clear();
  kit::ScreenBackground(screen);
  kit::FramedBox(app, 1, 7, 3, 23);
  screen.SetTextAttribute(c.text);
  screen.MoveCursor(2, 9);
  screen.Write(kQuestion);
  kit::FramedBox(app, 4, 1, 7, 29);
  if (kit::StandardMenu(app, SaveItems(), 4, 1) == kYes) {
    registry::SaveControlFileList(app.ControlFiles, app.Saves);
  } else if (change == Change::kAdditions) {
    for (int i = entryCount + 1; i <= app.ControlFiles.Count; ++i)
      app.ControlFiles.Name(i) = std::string(registry::kNameWidth, ' ');
    app.ControlFiles.Count = entryCount;
  } else {
    app.ControlFiles = registry::LoadControlFileList();
  }
}

}  // namespace lumeck::registry_screens

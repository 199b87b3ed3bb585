#include "app/main_menu.h"

#include "app/frame.h"
#include "editors/keyword_menu.h"
#include "files/fixed_text.h"
#include "files/text_file.h"
#include "registry/control_file_list.h"
#include "registry/node_address.h"
#include "tui/box.h"
#include "tui/probe.h"

namespace lumeck::app {

const std::vector<std::string>& MainMenuItems() {
  static const std::vector<std::string> items = {
      " Edit an existing file ", " Add a control file    ", " Delete a control file ",
      " Edit node number      ", " Quit Lumeck           "};
  return items;
}

int MainScreen(App& app) {
  tui::Screen& screen = app.screen();
  const ColourScheme& c = app.colours;
  screen.Clear();
  ScreenBackground(screen);
  FramedBox(app, 1, 30, 3, 45);
  FramedBox(app, 10, 25, 12, 53);
  screen.SetTextAttribute(c.text);
  screen.MoveCursor(11, 27);
  screen.Write(kNotice);
  screen.MoveCursor(2, 32);
  screen.Write(kTitle);
  tui::BoxDrawer(screen, 2, 2, 8, 26, 0, c.text, c.shadow);
  return StandardMenu(app, MainMenuItems(), 2, 2);
}

namespace {

void LoadRegistry(App& app) {
  registry::LoadNodeAddress(app);
  registry::LoadControlFileList(app);
}

}  // namespace

void MainMenuLoop(App& app) {
  for (;;) {
    switch (MainScreen(app)) {
      case 1:
        editors::EditControlFile(app);
        break;
      case 2:
        registry::AddScreen(app);
        break;
      case 3:
        registry::DeleteScreen(app);
        break;
      case 4:
        registry::NodeAddressSetup(app);
        LoadRegistry(app);
        break;
      default:
        Farewell(app);
        return;
    }
  }
}

void StartUp(App& app) {
  app.screen().Clear();
  files::RemoveStaleTemporaries();
  app.nodeAddress = std::string(registry::kNodeAddressWidth, ' ');
  if (tui::ProbeFile(registry::kControlFileListName) != 0) {
    registry::CreateFirstControlFileList();
    registry::SaveNodeAddress(app.nodeAddress);
    registry::NodeAddressSetup(app);
  }
  LoadRegistry(app);
  // A blank node.cue is a first run that ended before its Save (a lost connection, a kill):
  // the address is asked for again rather than leaving every new control file without one.
  if (files::IsAllBlanks(app.nodeAddress)) {
    registry::NodeAddressSetup(app);
    LoadRegistry(app);
  }
  MainMenuLoop(app);
}

void Farewell(App& app) {
  tui::Screen& screen = app.screen();
  screen.SetTextAttribute(app.colours.text);
  screen.Clear();
  screen.MoveCursor(1, 1);
  screen.WriteLine(kFarewell);
}

}  // namespace lumeck::app

#include "app/main_menu.h"

#include "files/probe.h"
#include "files/sweep.h"
#include "kit/frame.h"
#include "registry/control_file_list.h"
#include "registry/node_address.h"
#include "screens/editors/open_control_file.h"
#include "screens/registry/registry_screens.h"
#include "text/fixed_text.h"
#include "tui/box.h"

namespace lumeck::app {

const std::vector<std::string>& MainMenuItems() {
  static const std::vector<std::string> items = {
      " Edit an existing file ", " Add a control file    ", " Delete a control file ",
      " Edit node number      ", " Quit Lumeck           "};
  return items;
}

int MainScreen(kit::App& app) {
  tui::Screen& screen = app.screen();
  const kit::ColourScheme& c = app.Colours;
  screen.Clear();
  kit::ScreenBackground(screen);
  kit::FramedBox(app, 1, 30, 3, 45);
  kit::FramedBox(app, 10, 25, 12, 53);
  screen.SetTextAttribute(c.text);
  screen.MoveCursor(11, 27);
  screen.Write(kNotice);
  screen.MoveCursor(2, 32);
  screen.Write(kTitle);
  tui::BoxDrawer(screen, {.Top = 2,
                          .Left = 2,
                          .Bottom = 8,
                          .Right = 26,
                          .Style = 0,
                          .BoxAttribute = c.text,
                          .ShadowAttribute = c.shadow});
  return kit::StandardMenu(app, MainMenuItems(), 2, 2);
}

namespace {

void LoadRegistry(kit::App& app) {
  app.NodeAddress = registry::LoadNodeAddress(&app.SeenNodeAddress);
  app.ControlFiles = registry::LoadControlFileList(&app.SeenControlFileList);
}

// A save through a symbolic link makes its temporary file beside the link's target, out of the
// sweep of the current directory: the leftovers of the registry files and the listed files go
// here.
void RemoveTemporariesBesideLinks(const kit::App& app) {
  files::RemoveStaleTemporariesOf(registry::kControlFileListName);
  files::RemoveStaleTemporariesOf(registry::kNodeAddressName);
  for (int i = 1; i <= app.ControlFiles.Count; ++i)
    files::RemoveStaleTemporariesOf(std::string(text::TrimRight(app.ControlFiles.Name(i))));
}

}  // namespace

void MainMenuLoop(kit::App& app) {
  for (;;) {
    switch (MainScreen(app)) {
      case 1:
        editors::EditControlFile(app);
        break;
      case 2:
        registry_screens::AddScreen(app);
        break;
      case 3:
        registry_screens::DeleteScreen(app);
        break;
      case 4:
        if (registry_screens::NodeAddressSetup(app)) LoadRegistry(app);
        break;
      default:
        Farewell(app);
        return;
    }
  }
}

void StartUp(kit::App& app) {
  app.screen().Clear();
  files::RemoveStaleTemporaries();
  if (files::ProbeFile(registry::kControlFileListName) != 0) {
    // A node.cue that outlived its list keeps its address: the setup opens on it. Only a
    // missing or blank one is written blank, and node.cue is read before anything is written.
    // A link planted where either goes stops the start before anything is written.
    registry::RefuseFirstRunThroughLinks();
    app.NodeAddress = registry::FirstRunNodeAddress(&app.SeenNodeAddress);
    registry::CreateFirstControlFileList(app.Saves, &app.SeenControlFileList);
    if (text::IsAllBlanks(app.NodeAddress))
      registry::SaveNodeAddress(app.NodeAddress, app.Saves, &app.SeenNodeAddress);
    registry_screens::NodeAddressSetup(app);
  }
  LoadRegistry(app);
  // A blank node.cue is a first run that ended before its Save (a lost connection, a kill), or
  // one whose setup kept a blank file another writer left: the address is asked for again
  // rather than leaving every new control file without one.
  while (text::IsAllBlanks(app.NodeAddress))
    if (registry_screens::NodeAddressSetup(app)) LoadRegistry(app);
  RemoveTemporariesBesideLinks(app);
  MainMenuLoop(app);
}

void Farewell(kit::App& app) {
  tui::Screen& screen = app.screen();
  screen.SetTextAttribute(app.Colours.text);
  screen.Clear();
  screen.MoveCursor(1, 1);
  screen.WriteLine(kFarewell);
}

}  // namespace lumeck::app

// The " Setup " dialog: net and node typed apart, saved together to node.cue.
#include <string>
#include <vector>

#include "app/app.h"
#include "app/frame.h"
#include "files/fixed_text.h"
#include "registry/node_address.h"

namespace lumeck::registry {

namespace {

constexpr const char* kSetupTitle = " Setup ";
constexpr const char* kHalfCharacters = " .0123456789";
constexpr int kNetItem = 1;
constexpr int kNodeItem = 2;
constexpr int kSaveItem = 3;

// The order sets the item numbers: kNetItem, kNodeItem and kSaveItem count these rows from 1.
const std::vector<std::string>& SetupItems() {
  static const std::vector<std::string> items = {" Net   ", " Node  ", " Save  "};
  return items;
}

// Draws the dialog for the current address and returns the chosen item with the halves shown.
int SetupScreen(app::App& app, NodeHalves& halves) {
  tui::Screen& screen = app.screen();
  const app::ColourScheme& c = app.colours;
  screen.Clear();
  app::ScreenBackground(screen);
  screen.SetTextAttribute(c.text);
  app::FramedBox(app, 1, 6, 3, 14);
  screen.MoveCursor(2, 7);
  screen.Write(kSetupTitle);
  app::FramedBox(app, 4, 1, 8, 9);
  // Split again at each drawing, so the halves handed back match app.nodeAddress, a half typed a
  // moment ago included.
  halves = SplitNodeAddress(app.nodeAddress);
  app::FramedBox(app, 4, 10, 8, 18);
  screen.MoveCursor(5, 12);
  screen.Write(halves.NetPart);
  screen.MoveCursor(6, 12);
  screen.Write(halves.NodePart);
  return app::StandardMenu(app, SetupItems(), 4, 1);
}

}  // namespace

void NodeAddressSetup(app::App& app) {
  for (;;) {
    NodeHalves halves;
    const int choice = SetupScreen(app, halves);
    if (choice == kSaveItem) {
      // With either half blank the choice is dropped and the dialog drawn again; node.cue is not
      // written.
      if (files::IsAllBlanks(halves.NetPart) || files::IsAllBlanks(halves.NodePart)) continue;
      SaveNodeAddress(app.nodeAddress);
      return;
    }
    // The field lies where SetupScreen wrote the half: item 1 (Net) on row 5, item 2 (Node) on row
    // 6, both from column 12.
    const std::string typed =
        app::TypeUntilFilled(app, kHalfCharacters, kHalfWidth, 4 + choice, 12);
    // The half not typed comes from those just drawn. The new address is in app.nodeAddress at
    // once, but reaches the disk only through Save.
    if (choice == kNetItem)
      app.nodeAddress = JoinNodeAddress(typed, halves.NodePart);
    else if (choice == kNodeItem)
      app.nodeAddress = JoinNodeAddress(halves.NetPart, typed);
  }
}

}  // namespace lumeck::registry

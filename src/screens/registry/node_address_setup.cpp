#include "screens/registry/registry_screens.h"

// The " Setup " dialog: net and node typed apart, saved together to node.cue.
#include <string>
#include <vector>

#include "kit/app.h"
#include "kit/frame.h"
#include "registry/node_address.h"
#include "text/fixed_text.h"

namespace lumeck::registry_screens {

namespace {

constexpr const char* kSetupTitle = " Setup ";
constexpr const char* kHalfCharacters = " .0123456789";
constexpr int kNetItem = 1;
constexpr int kNodeItem = 2;
constexpr int kSaveItem = 3;

const std::vector<std::string>& SetupItems() {
  static const std::vector<std::string> items = {" Net   ", " Node  ", " Save  "};
  return items;
}

// Draws the dialog for the current address and returns the chosen item with the halves shown.
int SetupScreen(kit::App& app, registry::NodeHalves& halves) {
  tui::Screen& screen = app.screen();
  const kit::ColourScheme& c = app.Colours;
  screen.Clear();
  kit::ScreenBackground(screen);
  screen.SetTextAttribute(c.text);
  kit::FramedBox(app, 1, 6, 3, 14);
  screen.MoveCursor(2, 7);
  screen.Write(kSetupTitle);
  kit::FramedBox(app, 4, 1, 8, 9);
  halves = registry::SplitNodeAddress(app.NodeAddress);
  kit::FramedBox(app, 4, 10, 8, 18);
  screen.MoveCursor(5, 12);
  screen.Write(halves.NetPart);
  screen.MoveCursor(6, 12);
  screen.Write(halves.NodePart);
  return kit::StandardMenu(app, SetupItems(), 4, 1);
}

}  // namespace

void NodeAddressSetup(kit::App& app) {
  for (;;) {
    registry::NodeHalves halves;
    const int choice = SetupScreen(app, halves);
    if (choice == kSaveItem) {
      if (text::IsAllBlanks(halves.NetPart) || text::IsAllBlanks(halves.NodePart)) continue;
      registry::SaveNodeAddress(app.NodeAddress, app.Saves);
      return;
    }
    const std::string typed =
        kit::TypeUntilFilled(app, kHalfCharacters, registry::kHalfWidth, 4 + choice, 12);
    if (choice == kNetItem)
      app.NodeAddress = registry::JoinNodeAddress(typed, halves.NodePart);
    else if (choice == kNodeItem)
      app.NodeAddress = registry::JoinNodeAddress(halves.NetPart, typed);
  }
}

}  // namespace lumeck::registry_screens

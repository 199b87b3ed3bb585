#include "screens/registry/registry_screens.h"

// The " Setup " dialog: net and node typed apart, saved together to node.cue.
#include <string>
#include <vector>

#include "edits/registry_edits.h"
#include "kit/app.h"
#include "kit/frame.h"
#include "kit/node_fields.h"
#include "registry/node_address.h"

namespace lumeck::registry_screens {

namespace {

constexpr const char* kSetupTitle = " Setup ";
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
  halves = kit::DrawNodeFields(app, 8);
  return kit::StandardMenu(app, SetupItems(), 4, 1);
}

}  // namespace

void NodeAddressSetup(kit::App& app) {
  for (;;) {
    registry::NodeHalves halves;
    const int choice = SetupScreen(app, halves);
    if (choice == kSaveItem) {
      if (!edits::SetupComplete(halves)) continue;
      registry::SaveNodeAddress(app.NodeAddress, app.Saves);
      return;
    }
    kit::TypeNodeHalf(app, halves, choice);
  }
}

}  // namespace lumeck::registry_screens

/*
 * Runs the dialog in which the node address is edited and saved. Each pass redraws the screen from
 * the current address, then either types one half or tries to save. The loop ends when the save is
 * settled or the operator leaves after a failed one; in the second case the address on entry is
 * put back.
 */
#include "screens/registry/registry_screens.h"

// The " Setup " dialog: net and node typed apart, saved together to node.cue.
#include <string>
#include <vector>

#include "edits/registry_edits.h"
#include "kit/app.h"
#include "kit/frame.h"
#include "kit/node_fields.h"
#include "registry/node_address.h"
#include "text/fixed_text.h"

namespace lumeck::registry_screens {

namespace {

constexpr const char* kSetupTitle = " Setup ";
// The position of " Save  " in SetupItems; keep the two in step if an item is added.
constexpr int kSaveItem = 3;

const std::vector<std::string>& SetupItems() {
  static const std::vector<std::string> items = {" Net   ", " Node  ", " Save  "};
  return items;
}

// Draws the dialog for the current address and returns the chosen item with the halves shown.
int SetupScreen(kit::App& app, kit::NodeFields& shown) {
  tui::Screen& screen = app.screen();
  const kit::ColourScheme& c = app.Colours;
  screen.Clear();
  kit::ScreenBackground(screen);
  screen.SetTextAttribute(c.text);
  kit::FramedBox(app, 1, 6, 3, 14);
  screen.MoveCursor(2, 7);
  screen.Write(kSetupTitle);
  shown = kit::DrawNodeFields(app, 8);
  return kit::StandardMenu(app, SetupItems(), 4, 1);
}

}  // namespace

bool NodeAddressSetup(kit::App& app) {
  const std::string asEntered = app.NodeAddress;
  for (;;) {
    kit::NodeFields shown;
    const int choice = SetupScreen(app, shown);
    if (choice != kSaveItem) {
      // The menu choice also tells which half to type, so the order of the items matters.
      kit::TypeNodeHalf(app, shown, choice);
      continue;
    }
    // With a half still missing, Save does nothing but show the dialog again.
    if (!edits::SetupComplete(shown.Halves)) continue;
    // The address is read when the lambda runs, and the record it passes on is the one
    // SaveRegistryFile checks the file against.
    const auto save = [&app](const files::SaveOptions& options) {
      registry::SaveNodeAddress(app.NodeAddress, options, &app.SeenNodeAddress);
    };
    switch (SaveRegistryFile(app, registry::kNodeAddressName, app.SeenNodeAddress, save,
                             kBackToSetup)) {
      case RegistrySave::kSaved:
      case RegistrySave::kKept:
        return true;
      case RegistrySave::kBack:
        // Leaves only the switch; the loop shows the dialog again with the address as typed.
        break;
      case RegistrySave::kLeave:
        app.NodeAddress = asEntered;
        return false;
    }
  }
}

}  // namespace lumeck::registry_screens

// The NODE keyword: net and node typed into five-character fields, stored at once.
#include "kit/frame.h"
#include "kit/node_fields.h"
#include "registry/node_address.h"
#include "screens/editors/dialogs.h"
#include "screens/help/help_screen.h"
#include "text/fixed_text.h"

namespace lumeck::editors {

namespace {

constexpr const char* kTitle = "Node";
constexpr int kHelpNumber = 1;
constexpr const char* kNodeKeyword = "NODE ";
constexpr int kHelp = 3;
constexpr int kDone = 4;

const std::vector<std::string>& MenuItems() {
  static const std::vector<std::string> items = {" Net   ", " Node  ", " Help  ", " Done  "};
  return items;
}

// Draws the dialog for the current address and returns the halves it shows.
kit::NodeFields Draw(kit::App& app) {
  kit::TitleBanner(app.screen(), kTitle);
  return kit::DrawNodeFields(app, 9);
}

}  // namespace

void NodeEditor(kit::App& app) {
  for (;;) {
    const kit::NodeFields shown = Draw(app);
    const int choice = kit::StandardMenu(app, MenuItems(), 4, 1);
    if (choice == kDone) return;
    if (choice == kHelp) {
      help::HelpScreen(app, kTitle, kHelpNumber);
      continue;
    }
    kit::TypeNodeHalf(app, shown, choice);
    app.ControlFile.NodeLine = text::Fit(kNodeKeyword + app.NodeAddress, ctlfile::kNodeWidth);
  }
}

}  // namespace lumeck::editors

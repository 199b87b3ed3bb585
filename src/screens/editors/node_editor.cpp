// The NODE keyword: net and node typed into five-character fields, stored at once.
#include "kit/frame.h"
#include "registry/node_address.h"
#include "screens/editors/dialogs.h"
#include "screens/help/help_screen.h"
#include "text/fixed_text.h"

namespace lumeck::editors {

namespace {

constexpr const char* kTitle = "Node";
constexpr int kHelpNumber = 1;
constexpr const char* kNodeKeyword = "NODE ";
constexpr std::string_view kAllowed = " .0123456789";
constexpr int kNet = 1;
constexpr int kHelp = 3;
constexpr int kDone = 4;

const std::vector<std::string>& MenuItems() {
  static const std::vector<std::string> items = {" Net   ", " Node  ", " Help  ", " Done  "};
  return items;
}

// Draws the dialog for the current address and returns the halves it shows.
registry::NodeHalves Draw(kit::App& app) {
  tui::Screen& screen = app.screen();
  const kit::ColourScheme& c = app.Colours;
  kit::TitleBanner(screen, kTitle);
  kit::FramedBox(app, 4, 1, 9, 9);
  registry::NodeHalves halves = registry::SplitNodeAddress(app.NodeAddress);
  kit::FramedBox(app, 4, 10, 9, 18);
  screen.SetTextAttribute(c.text);
  // A half longer than five characters (from a hand-edited file) is shown whole.
  screen.MoveCursor(5, 12);
  screen.WriteLine(halves.NetPart);
  screen.MoveCursor(6, 12);
  screen.WriteLine(halves.NodePart);
  return halves;
}

}  // namespace

void NodeEditor(kit::App& app) {
  for (;;) {
    registry::NodeHalves halves = Draw(app);
    const int choice = kit::StandardMenu(app, MenuItems(), 4, 1);
    if (choice == kDone) return;
    if (choice == kHelp) {
      help::HelpScreen(app, kTitle, kHelpNumber);
      continue;
    }
    const std::string typed =
        kit::TypeUntilFilled(app, kAllowed, registry::kHalfWidth, 4 + choice, 12);
    (choice == kNet ? halves.NetPart : halves.NodePart) = typed;
    // The join never cuts, so a long other half survives the edit of this one.
    app.NodeAddress = registry::JoinNodeAddress(halves.NetPart, halves.NodePart);
    app.ControlFile.NodeLine = text::Fit(kNodeKeyword + app.NodeAddress, ctlfile::kNodeWidth);
  }
}

}  // namespace lumeck::editors

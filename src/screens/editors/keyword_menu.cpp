#include "screens/editors/keyword_menu.h"

#include "ctlfile/keywords.h"
#include "edits/keyword_edits.h"
#include "kit/frame.h"
#include "screens/editors/dialogs.h"
#include "screens/editors/open_control_file.h"
#include "text/fixed_text.h"

namespace lumeck::editors {

namespace {

using ctlfile::Keyword;

// The dialog a family's item opens.
void OpenDialog(kit::App& app, const ctlfile::KeywordFamily& family) {
  switch (family.Shape) {
    case ctlfile::Shape::kNode:
      return NodeEditor(app);
    case ctlfile::Shape::kAddressList:
      return AddressListEditor(app, family);
    case ctlfile::Shape::kPointnet:
      return PointnetEditor(app);
    case ctlfile::Shape::kLineList:
      return LineListEditor(app, family);
    case ctlfile::Shape::kPath:
      return EditPath(app, family);
  }
}

constexpr int kItemCount = static_cast<int>(ctlfile::kKeywordCount);

}  // namespace

void RefreshWorkingValues(kit::App& app) {
  const ctlfile::ControlFile& file = app.ControlFile;
  if (ctlfile::IsDefined(file, Keyword::kNode)) app.NodeAddress = edits::NodeAddressOf(file);
}

std::vector<std::string> KeywordMenuItems(const ctlfile::ControlFile& file) {
  std::vector<std::string> items;
  for (const ctlfile::KeywordFamily& family : ctlfile::Keywords())
    items.push_back(std::string(family.MenuLabel) +
                    (ctlfile::IsDefined(file, family.Keyword) ? kDefinedYes : kDefinedNo));
  items.emplace_back(kSaveItem);
  return items;
}

int KeywordMenu(kit::App& app) {
  tui::Screen& screen = app.screen();
  screen.Clear();
  kit::ScreenBackground(screen);
  RefreshWorkingValues(app);
  const std::vector<std::string> items = KeywordMenuItems(app.ControlFile);
  kit::FramedBox(app, 1, 10, 3, 22);
  screen.MoveCursor(2, 12);
  screen.WriteLine(app.ControlFile.FileName);
  screen.SetTextAttribute(15);
  kit::FramedBox(app, 4, 1, 6, 31);
  screen.MoveCursor(5, 2);
  screen.WriteLine(kKeywordHeader);
  // The selector's own frame covers this box exactly: one row above and one below the items.
  kit::FramedBox(app, 7, 1, 8 + static_cast<int>(items.size()), 31);
  return kit::StandardMenu(app, items, 7, 1);
}

void KeywordMenuLoop(kit::App& app, const ctlfile::SaveLossSummary& losses) {
  // Leaving without saving drops the edits: the model goes back to the file as opened, and so
  // does the node address, which a new file takes as its default.
  const ctlfile::ControlFile asOpened = app.ControlFile;
  for (;;) {
    const int choice = KeywordMenu(app);
    if (choice <= kItemCount) {
      OpenDialog(app, ctlfile::Keywords()[static_cast<std::size_t>(choice - 1)]);
      continue;
    }
    // The item after the keywords.
    switch (SaveControlFile(app, losses)) {
      case SaveOutcome::kSaved:
        return;
      case SaveOutcome::kLeave:
        app.ControlFile = asOpened;
        RefreshWorkingValues(app);
        return;
      case SaveOutcome::kBack:
        break;
    }
  }
}

}  // namespace lumeck::editors

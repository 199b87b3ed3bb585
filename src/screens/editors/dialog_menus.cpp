/*
 * Runs the menus that several keyword dialogs share. RunListDialog repeats one cycle: prepare,
 * draw, ask ListMenu for a choice, then call the dialog's own function for it. The count is asked
 * for again in each cycle, so a change made by one of those functions shows at the next drawing.
 */
#include "screens/editors/dialog_menus.h"

#include "kit/frame.h"
#include "screens/help/help_screen.h"
#include "text/fixed_text.h"

namespace lumeck::editors {

const std::vector<std::string>& ValueItems() {
  static const std::vector<std::string> items = {" Edit  ", " Help  ", " Abort ", " Ok    "};
  return items;
}

ListChoice ListMenu(kit::App& app, int count, bool canAdd) {
  static const std::vector<std::string> items = {" Add    ", " Edit   ", " Delete ", " Help   ",
                                                 " Done   "};
  for (;;) {
    const int choice = kit::StandardMenu(app, items, 4, 1);
    // A refused choice only brings the menu back; the caller never sees it.
    if (choice == kAdd && !canAdd) continue;
    if ((choice == kEdit || choice == kDelete) && count == 0) continue;
    // The cast relies on the items standing in the order of ListChoice, which starts at 1.
    return static_cast<ListChoice>(choice);
  }
}

namespace {

constexpr const char* kNone = "None";

void DrawListScreen(kit::App& app, const ListDialog& dialog) {
  kit::TitleBanner(app.screen(), dialog.Title);
  kit::FramedBox(app, 4, 1, 10, 10);
  if (dialog.Count() == 0) {
    kit::FramedBox(app, 4, 34, 6, 44);
    kit::WriteAt(app, 5, 38, kNone);
    return;
  }
  dialog.DrawList();
}

}  // namespace

void RunListDialog(kit::App& app, const ListDialog& dialog) {
  for (;;) {
    // Prepare may be left unset, and calling an empty std::function throws. It runs before drawing
    // so that the list shows what it adjusted.
    if (dialog.Prepare) dialog.Prepare();
    DrawListScreen(app, dialog);
    switch (ListMenu(app, dialog.Count(), dialog.CanAdd())) {
      case kAdd:
        if (dialog.Add()) return;
        break;
      case kEdit:
        if (dialog.Edit()) return;
        break;
      case kDelete:
        dialog.Delete();
        break;
      case kHelp:
        help::HelpScreen(app, dialog.Title, dialog.HelpNumber);
        break;
      default:
        return;
    }
  }
}

}  // namespace lumeck::editors

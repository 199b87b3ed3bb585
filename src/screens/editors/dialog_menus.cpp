#include "screens/editors/dialog_menus.h"

#include "kit/frame.h"

namespace lumeck::editors {

const std::vector<std::string>& ValueItems() {
  static const std::vector<std::string> items = {" Edit  ", " Help  ", " Abort ", " Ok    "};
  return items;
}

ListChoice ListMenu(kit::App& app, int count, int maximum) {
  static const std::vector<std::string> items = {" Add    ", " Edit   ", " Delete ", " Help   ",
                                                 " Done   "};
  for (;;) {
    const int choice = kit::StandardMenu(app, items, 4, 1);
    if (choice == kAdd && count == maximum) continue;
    if ((choice == kEdit || choice == kDelete) && count == 0) continue;
    return static_cast<ListChoice>(choice);
  }
}

}  // namespace lumeck::editors

#include "screens/editors/dialog_menus.h"

#include "kit/frame.h"
#include "text/fixed_text.h"

namespace lumeck::editors {

const std::vector<std::string>& ValueItems() {
  static const std::vector<std::string> items = {" Edit  ", " Help  ", " Abort ", " Ok    "};
  return items;
}

bool FitsWhenRebuilt(std::string_view prefix, std::string_view value, std::size_t width) {
  return prefix.size() + text::TrimRight(value).size() <= width;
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

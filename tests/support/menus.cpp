/*
 * Turns menu labels into key or mouse scripts and recognises menus on a drawn screen. The choosing
 * functions all go through one label search over the item list that the program's own menu code
 * supplies, so scripts follow the menu when items move. The key scripts count from the first item,
 * so they are right only while the bar stands there.
 */
#include "support/menus.h"

#include <stdexcept>

#include "app/main_menu.h"
#include "ctlfile/control_file.h"
#include "ctlfile/keywords.h"
#include "screens/editors/keyword_menu.h"
#include "support/screen_asserts.h"

namespace lumeck::test {

KeySeq ToItem(const std::vector<std::string>& items, std::string_view label) {
  std::size_t found = items.size();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].find(label) == std::string::npos) continue;
    // The search goes on past the first match, because an ambiguous label must throw rather than
    // pick an item silently; items.size() stands for nothing found yet.
    if (found != items.size())
      throw std::invalid_argument("more than one menu item holds \"" + std::string(label) + "\"");
    found = i;
  }
  if (found == items.size())
    throw std::invalid_argument("no menu item holds \"" + std::string(label) + "\"");
  KeySeq keys;
  // The index is the number of steps: an item at index 2 needs two Downs, and the first item needs
  // none.
  for (std::size_t i = 0; i < found; ++i) keys = keys + Keys("Down");
  return keys;
}

KeySeq ChooseItem(const std::vector<std::string>& items, std::string_view label) {
  return ToItem(items, label) + Keys("Enter");
}

KeySeq ChooseKeyword(std::string_view label) {
  // The labels are the same whatever the file defines.
  return ChooseItem(editors::KeywordMenuItems(ctlfile::ControlFile{}), label);
}

KeySeq SaveItem() { return ChooseKeyword(editors::kSaveItem); }

KeySeq ChooseMainItem(std::string_view label) { return ChooseItem(app::MainMenuItems(), label); }

bool ShowsKeywordMenu(const tui::Screen& screen) {
  return Shows(screen, editors::kKeywordHeader) && Shows(screen, editors::kSaveItem);
}

bool ShowsMainMenu(const tui::Screen& screen) {
  const std::vector<std::string>& items = app::MainMenuItems();
  return Shows(screen, app::kTitle) && Shows(screen, items.front()) && Shows(screen, items.back());
}

bool InAttribute(const tui::Screen& screen, std::string_view text, int attr) {
  const std::optional<Spot> at = Find(screen, text);
  if (!at) return false;
  // The text's size in bytes is also its width in cells, since a row is searched as one byte per
  // cell.
  for (int c = at->Column; c < at->Column + static_cast<int>(text.size()); ++c)
    if (screen.At(at->Row, c).Attr != attr) return false;
  return true;
}

bool KeywordBarOnFirst(const tui::Screen& screen, int highlight) {
  return ShowsKeywordMenu(screen) &&
         InAttribute(screen, ctlfile::Keywords().front().MenuLabel, highlight);
}

KeySeq ClickOn(const tui::Screen& screen, std::string_view text) {
  const std::optional<Spot> at = Find(screen, text);
  if (!at) throw std::invalid_argument("not on the screen: \"" + std::string(text) + "\"");
  // Spot counts from 1, so a label found at row 5, column 10 gives Click@5,11.
  return Keys("Click@" + std::to_string(at->Row) + "," + std::to_string(at->Column + 1));
}

}  // namespace lumeck::test

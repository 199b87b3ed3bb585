#pragma once
// Reaching a menu's items by their labels, never by their number: a new item leaves the tests of
// every other item as they are.
#include <string>
#include <string_view>
#include <vector>

#include "support/keys.h"
#include "tui/screen.h"

namespace lumeck::test {

// The Downs that take a menu's bar from its first item to the one item that holds `label`; a
// label that no item or more than one item holds throws.
KeySeq ToItem(const std::vector<std::string>& items, std::string_view label);
// The same, then Enter.
KeySeq ChooseItem(const std::vector<std::string>& items, std::string_view label);

// The keyword menu's items by label ("MailPath", " Save control file "): the bar stands on its
// first item whenever the menu is drawn.
KeySeq ChooseKeyword(std::string_view label);
// The keyword menu's save item.
KeySeq SaveItem();
// The main menu's items by label ("Edit an existing", "Quit").
KeySeq ChooseMainItem(std::string_view label);

// The keyword menu stands on the screen: its header and its save item, wherever they are.
bool ShowsKeywordMenu(const tui::Screen& screen);
// The main menu stands on the screen: its title and its first and last items.
bool ShowsMainMenu(const tui::Screen& screen);

// Every cell of the first `text` on the screen stands in attribute `attr` (a menu's bar).
bool InAttribute(const tui::Screen& screen, std::string_view text, int attr);
// The keyword menu's bar on its first item, as the menu stands when drawn anew.
bool KeywordBarOnFirst(const tui::Screen& screen, int highlight);

// A left click on the second character of the first `text` on the screen (a menu item's label
// starts with a blank); `text` not shown throws.
KeySeq ClickOn(const tui::Screen& screen, std::string_view text);

}  // namespace lumeck::test

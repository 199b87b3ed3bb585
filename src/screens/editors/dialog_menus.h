#pragma once
// The menus more than one keyword dialog stands on.
#include <string>
#include <vector>

#include "kit/app.h"

namespace lumeck::editors {

// The dialogs of a single value: " Edit  ", " Help  ", " Abort ", " Ok    ".
const std::vector<std::string>& ValueItems();
enum ValueChoice { kValueEdit = 1, kValueHelp, kValueAbort, kValueOk };

// The dialogs of a list of `count` lines, at most `maximum`: Add is refused while the list is
// full, Edit and Delete while it is empty.
enum ListChoice { kAdd = 1, kEdit, kDelete, kHelp, kDone };
ListChoice ListMenu(kit::App& app, int count, int maximum);

}  // namespace lumeck::editors

#pragma once
// The menus more than one keyword dialog stands on.
#include <string>
#include <string_view>
#include <vector>

#include "kit/app.h"

namespace lumeck::editors {

// The dialogs of a single value: " Edit  ", " Help  ", " Abort ", " Ok    ".
const std::vector<std::string>& ValueItems();
enum ValueChoice { kValueEdit = 1, kValueHelp, kValueAbort, kValueOk };
// Ok rebuilds the line as `prefix` (the keyword and one blank) and the value without its
// trailing blanks. A hand-written line with no blank after its keyword can hold a value that
// the rebuilt line has no room for: when it would be longer than `width`, Ok leaves the line as
// it was rather than cut the value.
bool FitsWhenRebuilt(std::string_view prefix, std::string_view value, std::size_t width);

// The dialogs of a list of `count` lines, at most `maximum`: Add is refused while the list is
// full, Edit and Delete while it is empty.
enum ListChoice { kAdd = 1, kEdit, kDelete, kHelp, kDone };
ListChoice ListMenu(kit::App& app, int count, int maximum);

}  // namespace lumeck::editors

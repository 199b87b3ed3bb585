#pragma once
// The menus more than one keyword dialog stands on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/app.h"

namespace lumeck::editors {

// The dialogs of a single value: " Edit  ", " Help  ", " Abort ", " Ok    ".
const std::vector<std::string>& ValueItems();
enum ValueChoice { kValueEdit = 1, kValueHelp, kValueAbort, kValueOk };

// The dialogs of a list of `count` lines: Add is refused while the list is full (`canAdd`
// false), Edit and Delete while it is empty.
enum ListChoice { kAdd = 1, kEdit, kDelete, kHelp, kDone };
ListChoice ListMenu(kit::App& app, int count, bool canAdd);

// A dialog of a list: its title, help screen and the list menu beside the lines in use, or
// "None" when there are none. Add and Edit return true to leave the dialog afterwards.
struct ListDialog {
  std::string_view Title;
  int HelpNumber = 1;
  std::function<bool()> CanAdd;  // false while the list is full
  std::function<int()> Count;
  std::function<void()> Prepare;   // before each drawing
  std::function<void()> DrawList;  // the lines in use, when there are some
  std::function<bool()> Add;
  std::function<bool()> Edit;
  std::function<void()> Delete;
};

// Draws the dialog and acts on its menu until Done, or until Add or Edit asks to leave.
void RunListDialog(kit::App& app, const ListDialog& dialog);

}  // namespace lumeck::editors

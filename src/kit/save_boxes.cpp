/*
 * Words the two save questions and passes them to the menu form of MessageBox, whose item number
 * comes back as it is or as a bool.
 */
#include "kit/save_boxes.h"

#include "kit/message_box.h"

namespace lumeck::kit {

bool FailedSaveBox(App& app, const files::FileError& error, std::string_view backItem) {
  const std::vector<std::string> lines = {"Cannot save " + error.file(), error.reason()};
  return MessageBox(app, lines, {std::string(backItem), kLeaveItem}) == 1;
}

int ChangedOnDiskBox(App& app, std::string_view name, const std::vector<std::string>& items) {
  return MessageBox(app, {std::string(name) + kChangedOnDisk, kSinceRead}, items);
}

}  // namespace lumeck::kit

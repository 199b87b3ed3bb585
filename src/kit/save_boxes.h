#pragma once
// The boxes a save shows when it cannot go on as asked: a save that failed, and a file that
// changed on disk since it was read. The first item of each writes nothing: Enter at once and
// Esc choose it.
#include <string>
#include <string_view>
#include <vector>

#include "files/file_error.h"
#include "kit/app.h"

namespace lumeck::kit {

constexpr const char* kLeaveItem = " Leave without saving ";
constexpr const char* kSaveOverItem = " Save over it ";
constexpr const char* kKeepItem = " Keep the file on disk ";
constexpr const char* kChangedOnDisk = " was changed on disk";
constexpr const char* kSinceRead = "since Lumeck read it";

// "Cannot save NAME" and the reason over `backItem` and " Leave without saving ". True when
// the operator goes back.
bool FailedSaveBox(App& app, const files::FileError& error, std::string_view backItem);

// "NAME was changed on disk" and "since Lumeck read it" over `items`; returns the chosen item
// from 1.
int ChangedOnDiskBox(App& app, std::string_view name, const std::vector<std::string>& items);

}  // namespace lumeck::kit

#pragma once
// The boxes a save shows when it cannot go on as asked: a save that would drop lines of the file
// as it was read, a save that failed, and a file that changed on disk since it was read. The
// first item of each writes nothing: Enter at once and Esc choose it.
#include <string>
#include <string_view>
#include <vector>

#include "ctlfile/save_losses.h"
#include "files/file_error.h"
#include "kit/app.h"

namespace lumeck::kit {

constexpr const char* kLeaveItem = " Leave without saving ";
constexpr const char* kSaveOverItem = " Save over it ";
constexpr const char* kKeepItem = " Keep the file on disk ";
constexpr const char* kChangedOnDisk = " was changed on disk";
constexpr const char* kSinceRead = "since Lumeck read it";
constexpr const char* kSaveAllItem = " Save all the same ";
constexpr const char* kMoreLosses = " more: lumeck --check lists them all";
constexpr const char* kBackupKeeps = " keeps the file as it is now";
// The losses the loss box names, a line each.
constexpr std::size_t kLossBoxLines = 8;

// "Saving NAME drops N lines", a line for each of the first losses ("line L: " and what is
// lost), "and K more: ..." past them and, where the save keeps a backup, "BACKUP keeps the
// file as it is now" (`backupOf` empty: none), over `items`; returns the chosen item from 1,
// the screen under the box as it was.
int LossBox(App& app, std::string_view name, const ctlfile::SaveLossSummary& losses,
            std::string_view backupOf, const std::vector<std::string>& items);

// "Cannot save NAME" and the reason over `backItem` and " Leave without saving ". True when
// the operator goes back.
bool FailedSaveBox(App& app, const files::FileError& error, std::string_view backItem);

// "NAME was changed on disk" and "since Lumeck read it" over `items`; returns the chosen item
// from 1.
int ChangedOnDiskBox(App& app, std::string_view name, const std::vector<std::string>& items);

}  // namespace lumeck::kit

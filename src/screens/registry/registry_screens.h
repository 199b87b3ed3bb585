#pragma once
// The screens of the registry: the list of control files, Add, Delete, "Save changes?" and the
// node address setup.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/seen_content.h"
#include "kit/app.h"

namespace lumeck::registry_screens {

constexpr const char* kListTitle = "Tarno.ctl";

void ShowControlFileList(kit::App& app, std::string_view title, int left);
// Position 1 to count, or 0 on Esc.
int PickControlFile(kit::App& app, std::string_view title, int left);

// The name typed into the next row of the list, and the exit key that ended the field (0 is Esc).
struct EnteredName {
  std::string Text;  // 12 characters
  int ExitKey = 0;
};
EnteredName EnterControlFileName(kit::App& app, std::string_view title, int left);

// The frame of the Add and Delete screens: the background, the list at column `left` and the
// blank panel behind their menu, columns 2 to `panelRight`.
void DrawListEditScreen(kit::App& app, int left, int panelRight);
// Their two-item menu; the items are written back unhighlighted before the choice is acted on.
int ListEditMenu(kit::App& app, const std::vector<std::string>& items);

// The main menu's Add and Delete screens.
void AddScreen(kit::App& app);
void DeleteScreen(kit::App& app);

// The way back to the screen a failed save of a registry file came from.
constexpr const char* kBackToList = " Back to the list ";
constexpr const char* kBackToSetup = " Back to the setup ";

// A save of a registry file (`name` as the program spells it, `seen` what the run knows of it)
// through `save`, which saves with the options it is given: a backup that would replace a
// listed control file stops it, and a file changed on disk since it was read is not written
// over unasked. A failure is told in the failed-save box with `backItem`.
enum class RegistrySave { kSaved, kKept, kBack, kLeave };
RegistrySave SaveRegistryFile(kit::App& app, const char* name, const files::SeenContent& seen,
                              const std::function<void(const files::SaveOptions&)>& save,
                              std::string_view backItem);

// "Save changes?" when the Add or Delete screen leaves with a changed list: saves it, or
// drops the change (additions by the count on entry, deletions by reading the file again).
// True when the operator goes back to the screen to mend the cause of a failed save.
enum class Change { kAdditions, kDeletions };
bool SaveChanges(kit::App& app, Change change, int entryCount);

// The " Setup " dialog; returns after " Save  " with both halves filled in. True when node.cue
// now holds what the run is to show (saved, or kept as changed on disk); false when the operator
// left without saving, the address as it was.
bool NodeAddressSetup(kit::App& app);

}  // namespace lumeck::registry_screens

/*
 * Saves a registry file under two guards and settles what becomes of a changed list.
 * SaveRegistryFile turns the exceptions of a save into one of four outcomes, asking the operator
 * where there is a choice. SaveChanges puts the question, passes its save through that function
 * and acts on the outcome: keep the list, reload it, return to the screen or undo the edits.
 */
#include "screens/registry/registry_screens.h"

// "Save changes?" after the Add or Delete screen changed the list.
#include <string>
#include <vector>

#include "kit/app.h"
#include "kit/frame.h"
#include "kit/save_boxes.h"
#include "registry/control_file_list.h"

namespace lumeck::registry_screens {

namespace {

constexpr const char* kQuestion = "Save changes?";
constexpr int kSavesChoice = 1;  // " Yes (Saves information)   "

const std::vector<std::string>& SaveItems() {
  static const std::vector<std::string> items = {" Yes (Saves information)   ",
                                                 " No (All information lost) "};
  return items;
}

}  // namespace

RegistrySave SaveRegistryFile(kit::App& app, const char* name, const files::SeenContent& seen,
                              const std::function<void(const files::SaveOptions&)>& save,
                              std::string_view backItem) {
  // The outer try also covers the second save below: a FileError thrown inside the inner handler
  // passes by that handler's siblings and lands here.
  try {
    const files::SaveOptions guarded = registry::GuardBackup(app.ControlFiles, app.Saves);
    files::SaveOptions unchanged = guarded;
    unchanged.Unchanged = &seen;
    try {
      save(unchanged);
    } catch (const files::ChangedSinceRead&) {
      static const std::vector<std::string> items = {kit::kKeepItem, kit::kSaveOverItem};
      if (kit::ChangedOnDiskBox(app, name, items) == 1) return RegistrySave::kKept;
      // Saved without the comparison to `seen`, since the operator chose to write over the changed
      // file; the backup guard still holds.
      save(guarded);
    }
  } catch (const files::FileError& error) {
    return kit::FailedSaveBox(app, error, backItem) ? RegistrySave::kBack : RegistrySave::kLeave;
  }
  return RegistrySave::kSaved;
}

bool SaveChanges(kit::App& app, Change change, int entryCount) {
  const kit::ColourScheme& c = app.Colours;
  tui::Screen& screen = app.screen();
  screen.Clear();
  kit::ScreenBackground(screen);
  kit::FramedBox(app, 1, 7, 3, 23);
  screen.SetTextAttribute(c.text);
  screen.MoveCursor(2, 9);
  screen.Write(kQuestion);
  kit::FramedBox(app, 4, 1, 7, 29);
  if (kit::StandardMenu(app, SaveItems(), 4, 1) == kSavesChoice) {
    const auto save = [&app](const files::SaveOptions& options) {
      registry::SaveControlFileList(app.ControlFiles, options, &app.SeenControlFileList);
    };
    switch (SaveRegistryFile(app, registry::kControlFileListName, app.SeenControlFileList, save,
                             kBackToList)) {
      case RegistrySave::kSaved:
        return false;
      case RegistrySave::kKept:
        // What the list shows from now on is what the other writer left.
        app.ControlFiles = registry::LoadControlFileList(&app.SeenControlFileList);
        return false;
      case RegistrySave::kBack:
        return true;
      // Ends up where a "No" does: the edits are dropped below.
      case RegistrySave::kLeave:
        break;
    }
  }
  if (change == Change::kAdditions) {
    // Additions stand behind the old entries, so blanking the tail restores the list: with 3 on
    // entry and 5 now, rows 4 and 5 are blanked. Deletions have moved names up over others, so
    // they need the file read again.
    for (int i = entryCount + 1; i <= app.ControlFiles.Count; ++i)
      app.ControlFiles.Name(i) = std::string(registry::kNameWidth, ' ');
    app.ControlFiles.Count = entryCount;
  } else {
    app.ControlFiles = registry::LoadControlFileList(&app.SeenControlFileList);
  }
  return false;
}

}  // namespace lumeck::registry_screens

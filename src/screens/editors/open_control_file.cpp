// Opening a listed control file for editing, and saving it back.
#include "ctlfile/reader.h"
#include "ctlfile/writer.h"
#include "files/text_file.h"
#include "kit/frame.h"
#include "kit/message_box.h"
#include "kit/save_boxes.h"
#include "registry/control_file_list.h"
#include "screens/editors/keyword_menu.h"
#include "screens/registry/registry_screens.h"
#include "text/fixed_text.h"

namespace lumeck::editors {

bool LoadListedControlFile(ctlfile::ControlFile& file, const registry::ControlFileList& list,
                           int position, std::string_view nodeAddress,
                           const ctlfile::NoteSink& notes, files::SeenContent* seen,
                           const ctlfile::KeptSink& kept) {
  file.ListPosition = position;
  file.FileName = std::string(text::TrimRight(list.Name(position)));
  // Looked at once: what is read is what was found, whatever happens to the name meanwhile.
  std::optional<std::string> bytes = files::ReadIfPresent(files::ResolveName(file.FileName));
  ctlfile::SetDefaults(file, nodeAddress);
  if (bytes && notes) ctlfile::ReadControlFile(file, *bytes, notes, kept);
  if (bytes && !notes) ctlfile::ReadControlFile(file, *bytes);
  const bool exists = bytes.has_value();
  if (seen != nullptr) seen->Remember(std::move(bytes));
  return exists;
}

void EditControlFile(kit::App& app) {
  tui::Screen& screen = app.screen();
  screen.Clear();
  kit::ScreenBackground(screen);
  const int position = registry_screens::PickControlFile(app, registry_screens::kListTitle, 1);
  if (position == 0) return;

  try {
    LoadListedControlFile(app.ControlFile, app.ControlFiles, position, app.NodeAddress, {},
                          &app.SeenControlFile);
  } catch (const files::FileError& error) {
    kit::MessageBox(app, {"Cannot read " + error.file(), error.reason()});
    return;
  }
  KeywordMenuLoop(app);
}

std::string ListedSavePath(const ctlfile::ControlFile& file, const registry::ControlFileList& list,
                           const files::SaveOptions& options) {
  std::string path = files::ResolveName(std::string(text::TrimRight(list.Name(file.ListPosition))));
  registry::GuardBackup(path, list, options);
  return path;
}

void WriteControlFileTo(const std::string& path, const ctlfile::ControlFile& file,
                        const files::SaveOptions& options, files::SeenContent& seen) {
  const std::string bytes = ctlfile::WriteControlFile(file);
  files::ReplaceFile(path, bytes, options);
  seen.Remember(bytes);
}

SaveOutcome SaveControlFile(kit::App& app) {
  const ctlfile::ControlFile& file = app.ControlFile;
  const std::string name(text::TrimRight(app.ControlFiles.Name(file.ListPosition)));
  try {
    const std::string path = ListedSavePath(file, app.ControlFiles, app.Saves);
    files::SaveOptions unchanged = app.Saves;
    unchanged.Unchanged = &app.SeenControlFile;
    try {
      WriteControlFileTo(path, file, unchanged, app.SeenControlFile);
    } catch (const files::ChangedSinceRead&) {
      static const std::vector<std::string> items = {kBackItem, kit::kSaveOverItem,
                                                     kit::kLeaveItem};
      switch (kit::ChangedOnDiskBox(app, name, items)) {
        case 1:
          return SaveOutcome::kBack;
        case 2:
          WriteControlFileTo(path, file, app.Saves, app.SeenControlFile);
          break;
        default:
          return SaveOutcome::kLeave;
      }
    }
  } catch (const files::FileError& error) {
    // A cause the operator cannot mend from here (a read-only directory, a full disk) must not
    // keep them in the keyword menu, whose only way out is a save.
    return kit::FailedSaveBox(app, error, kBackItem) ? SaveOutcome::kBack : SaveOutcome::kLeave;
  }
  return SaveOutcome::kSaved;
}

}  // namespace lumeck::editors

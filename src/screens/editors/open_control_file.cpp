#include "screens/editors/open_control_file.h"

#include "files/atomic_save.h"
#include "files/file_error.h"
#include "kit/frame.h"
#include "kit/message_box.h"
#include "kit/save_boxes.h"
#include "screens/editors/keyword_menu.h"
#include "screens/registry/registry_screens.h"
#include "session/listed_control_file.h"
#include "text/fixed_text.h"
#include "text/printable.h"

namespace lumeck::editors {

void EditControlFile(kit::App& app) {
  tui::Screen& screen = app.screen();
  screen.Clear();
  kit::ScreenBackground(screen);
  const int position = registry_screens::PickControlFile(app, registry_screens::kListTitle, 1);
  if (position == 0) return;

  ctlfile::SaveLossSummary losses(kit::kLossBoxLines);
  try {
    session::LoadListedControlFile(
        app.ControlFile, app.ControlFiles, position, app.NodeAddress,
        ctlfile::LossesOf(app.ControlFile,
                          [&losses](ctlfile::SaveLoss loss) { losses.Add(std::move(loss)); }),
        &app.SeenControlFile);
  } catch (const files::FileError& error) {
    kit::MessageBox(app, {"Cannot read " + error.file(), error.reason()});
    return;
  }
  KeywordMenuLoop(app, losses);
}

namespace {

// The name of the backup a save makes, as the loss box tells it; empty without --backup. Where
// it cannot be told yet, the save itself will say why.
std::string BackupShown(const kit::App& app) {
  if (!app.Saves.Backup) return {};
  try {
    if (const std::optional<std::string> backup =
            files::BackupPathOf(session::ListedSavePath(app.ControlFile, app.ControlFiles)))
      return text::Printable(*backup);
  } catch (const files::FileError&) {
  }
  return app.ControlFile.FileName + files::kBackupSuffix;
}

}  // namespace

SaveOutcome SaveControlFile(kit::App& app, const ctlfile::SaveLossSummary& losses) {
  const ctlfile::ControlFile& file = app.ControlFile;
  const std::string name(text::TrimRight(app.ControlFiles.Name(file.ListPosition)));
  if (!losses.Empty()) {
    static const std::vector<std::string> items = {kBackItem, kit::kSaveAllItem, kit::kLeaveItem};
    switch (kit::LossBox(app, file.FileName, losses, BackupShown(app), items)) {
      case 1:
        return SaveOutcome::kBack;
      case 2:
        break;
      default:
        return SaveOutcome::kLeave;
    }
  }
  try {
    const std::string path = session::ListedSavePath(file, app.ControlFiles);
    files::SaveOptions unchanged = app.Saves;
    unchanged.Unchanged = &app.SeenControlFile;
    try {
      session::WriteControlFileTo(path, file, app.ControlFiles, unchanged, app.SeenControlFile);
    } catch (const files::ChangedSinceRead&) {
      static const std::vector<std::string> items = {kBackItem, kit::kSaveOverItem,
                                                     kit::kLeaveItem};
      switch (kit::ChangedOnDiskBox(app, name, items)) {
        case 1:
          return SaveOutcome::kBack;
        case 2:
          session::WriteControlFileTo(path, file, app.ControlFiles, app.Saves, app.SeenControlFile);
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

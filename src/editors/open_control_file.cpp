// Opening a listed control file for editing, and saving it back.
#include "app/frame.h"
#include "app/message_box.h"
#include "ctlfile/reader.h"
#include "ctlfile/writer.h"
#include "editors/keyword_menu.h"
#include "files/fixed_text.h"
#include "files/text_file.h"
#include "registry/control_file_list.h"
#include "tui/probe.h"

namespace lumeck::editors {

namespace {

void ReportFileError(app::App& app, const char* what, const files::FileError& error) {
  app::MessageBox(app, {std::string(what) + " " + error.file(), error.reason()});
}

}  // namespace

void EditControlFile(app::App& app) {
  tui::Screen& screen = app.screen();
  screen.Clear();
  app::ScreenBackground(screen);
  const int position = registry::PickControlFile(app, registry::kListTitle, 1);
  if (position == 0) return;

  ctlfile::ControlFile& file = app.controlFile;
  // SaveControlFile looks the name up again by this position, so it must be set before the menu
  // opens.
  file.ListPosition = position;
  file.FileName = std::string(files::TrimRight(app.controlFiles.Name(position)));
  const bool exists = tui::ProbeFile(file.FileName) == 0;
  // Defaults come before the read because the reader works over the model; without them, lines of
  // a file opened earlier could remain. A listed file that does not exist opens with the defaults
  // alone.
  ctlfile::SetDefaults(file, app.nodeAddress);
  if (exists) {
    try {
      ctlfile::ReadControlFile(file, files::ReadFileBytes(files::ResolveName(file.FileName)));
    } catch (const files::FileError& error) {
      ReportFileError(app, "Cannot read", error);
      // Returning keeps the keyword menu from opening on mere defaults, which a save would write
      // over the unread file.
      return;
    }
  }
  KeywordMenuLoop(app);
}

bool SaveControlFile(app::App& app) {
  const ctlfile::ControlFile& file = app.controlFile;
  const std::string name(files::TrimRight(app.controlFiles.Name(file.ListPosition)));
  try {
    // The whole text is built before ReplaceFile is called; a FileError is shown and turned into
    // false.
    files::ReplaceFile(files::ResolveName(name), ctlfile::WriteControlFile(file));
  } catch (const files::FileError& error) {
    ReportFileError(app, "Cannot save", error);
    return false;
  }
  return true;
}

}  // namespace lumeck::editors

// Opening a listed control file for editing, and saving it back.
#include "ctlfile/reader.h"
#include "ctlfile/writer.h"
#include "files/text_file.h"
#include "kit/frame.h"
#include "kit/message_box.h"
#include "registry/control_file_list.h"
#include "screens/editors/keyword_menu.h"
#include "screens/registry/registry_screens.h"
#include "text/fixed_text.h"

namespace lumeck::editors {

namespace {

std::vector<std::string> ErrorLines(const char* what, const files::FileError& error) {
  return {std::string(what) + " " + error.file(), error.reason()};
}

}  // namespace

bool LoadListedControlFile(ctlfile::ControlFile& file, const registry::ControlFileList& list,
                           int position, std::string_view nodeAddress,
                           const ctlfile::NoteSink& notes) {
  file.ListPosition = position;
  file.FileName = std::string(text::TrimRight(list.Name(position)));
  // Looked at once: what is read is what was found, whatever happens to the name meanwhile.
  const std::optional<std::string> bytes = files::ReadIfPresent(files::ResolveName(file.FileName));
  ctlfile::SetDefaults(file, nodeAddress);
  if (bytes && notes) ctlfile::ReadControlFile(file, *bytes, notes);
  if (bytes && !notes) ctlfile::ReadControlFile(file, *bytes);
  return bytes.has_value();
}

void EditControlFile(kit::App& app) {
  tui::Screen& screen = app.screen();
  screen.Clear();
  kit::ScreenBackground(screen);
  const int position = registry_screens::PickControlFile(app, registry_screens::kListTitle, 1);
  if (position == 0) return;

  try {
    LoadListedControlFile(app.ControlFile, app.ControlFiles, position, app.NodeAddress);
  } catch (const files::FileError& error) {
    kit::MessageBox(app, ErrorLines("Cannot read", error));
    return;
  }
  KeywordMenuLoop(app);
}

SaveOutcome SaveControlFile(kit::App& app) {
  const ctlfile::ControlFile& file = app.ControlFile;
  const std::string name(text::TrimRight(app.ControlFiles.Name(file.ListPosition)));
  try {
    files::ReplaceFile(files::ResolveName(name), ctlfile::WriteControlFile(file), app.Saves);
  } catch (const files::FileError& error) {
    // A cause the operator cannot mend from here (a read-only directory, a full disk) must not
    // keep them in the keyword menu, whose only way out is a save.
    static const std::vector<std::string> items = {kBackItem, kLeaveItem};
    return kit::MessageBox(app, ErrorLines("Cannot save", error), items) == 1 ? SaveOutcome::kBack
                                                                              : SaveOutcome::kLeave;
  }
  return SaveOutcome::kSaved;
}

}  // namespace lumeck::editors

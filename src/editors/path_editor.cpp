// The six directory keywords share one dialog: show the path, type a new one, Abort or Ok.
#include <cstring>

#include "app/frame.h"
#include "editors/dialog_menus.h"
#include "editors/dialogs.h"
#include "files/fixed_text.h"
#include "help/help_screen.h"
#include "tui/field_editor.h"

namespace lumeck::editors {

namespace {

constexpr std::string_view kAllowed =
    "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:\\";

void Draw(app::App& app, std::string_view title, const std::string& shown) {
  app::TitleBanner(app.screen(), title);
  app::FramedBox(app, 4, 16, 6, 62);
  app::WriteAt(app, 5, 18, shown, true);
  app::FramedBox(app, 7, 1, 11, 9);
}

}  // namespace

PathEditorResult PathEditor(app::App& app, std::string_view title, std::string_view line,
                            int keywordLength, int helpNumber) {
  const std::string field = files::Fit(line, ctlfile::kPathWidth);
  const std::size_t k = static_cast<std::size_t>(keywordLength);
  const std::size_t width = ctlfile::kPathWidth - k - 1;
  const bool defined = !files::IsEmptyField(field);
  // The prefix is the keyword and its blank. A hand-written line with no blank after the
  // keyword keeps the keyword alone, so that Abort does not repeat the path's first character.
  const std::string entryPrefix = field.substr(0, defined && field[k] != ' ' ? k : k + 1);
  std::string shown = defined ? std::string(files::TrimLeft(std::string_view(field).substr(k)))
                              : std::string(width, ' ');
  const std::string entryPath = shown;

  for (;;) {
    Draw(app, title, shown);
    const int choice = app::StandardMenu(app, ValueItems(), 7, 1);
    if (choice == kValueHelp) {
      help::HelpScreen(app, title, helpNumber);
    } else if (choice == kValueAbort) {
      return {entryPrefix, entryPath};
    } else if (choice == kValueEdit) {
      const std::string mask(width, ' ');
      std::string text = mask;
      // The path is typed anew; any exit key, Escape included, takes what was typed.
      tui::FieldEditor(app.console, kAllowed, text, mask, 5, 18, app.colours.field, 0, 8);
      if (!files::IsAllBlanks(text)) shown = text;
    } else {
      return {files::UpperAscii(title) + " ", shown};
    }
  }
}

void EditPath(app::App& app, const ctlfile::PathKeyword& keyword) {
  std::string& field = app.controlFile.*keyword.line;
  const PathEditorResult result = PathEditor(
      app, keyword.title, field, static_cast<int>(std::strlen(keyword.name)), keyword.help);
  field = files::Fit(result.prefix + files::UpperAscii(result.path), ctlfile::kPathWidth);
}

}  // namespace lumeck::editors

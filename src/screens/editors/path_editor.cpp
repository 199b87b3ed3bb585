// The six directory keywords share one dialog: show the path, type a new one, Abort or Ok.
#include <cstring>

#include "kit/frame.h"
#include "screens/editors/dialog_menus.h"
#include "screens/editors/dialogs.h"
#include "screens/help/help_screen.h"
#include "text/fixed_text.h"
#include "tui/field_editor.h"

namespace lumeck::editors {

namespace {

constexpr std::string_view kAllowed =
    "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:\\";

void Draw(kit::App& app, std::string_view title, const std::string& shown) {
  kit::TitleBanner(app.screen(), title);
  kit::FramedBox(app, 4, 16, 6, 62);
  kit::WriteAt(app, 5, 18, shown, true);
  kit::FramedBox(app, 7, 1, 11, 9);
}

}  // namespace

PathEditorResult PathEditor(kit::App& app, std::string_view title, std::string_view line,
                            int keywordLength, int helpNumber) {
  const std::string field = text::Fit(line, ctlfile::kPathWidth);
  const std::size_t k = static_cast<std::size_t>(keywordLength);
  const std::size_t width = ctlfile::kPathWidth - k - 1;
  const bool defined = !text::IsEmptyField(field);
  // The prefix is the keyword and its blank. A hand-written line with no blank after the
  // keyword keeps the keyword alone, so that Abort does not repeat the path's first character.
  const std::string entryPrefix = field.substr(0, defined && field[k] != ' ' ? k : k + 1);
  std::string shown = defined ? std::string(text::TrimLeft(std::string_view(field).substr(k)))
                              : std::string(width, ' ');
  const std::string entryPath = shown;

  for (;;) {
    Draw(app, title, shown);
    const int choice = kit::StandardMenu(app, ValueItems(), 7, 1);
    if (choice == kValueHelp) {
      help::HelpScreen(app, title, helpNumber);
    } else if (choice == kValueAbort) {
      return {entryPrefix, entryPath};
    } else if (choice == kValueEdit) {
      // The path is typed anew; any exit key, Escape included, takes what was typed.
      const std::string text = kit::TypeOnce(app, kAllowed, width, 5, 18);
      if (!text::IsAllBlanks(text)) shown = text;
    } else {
      const std::string prefix = text::UpperAscii(title) + " ";
      if (!FitsWhenRebuilt(prefix, shown, ctlfile::kPathWidth)) return {entryPrefix, entryPath};
      return {prefix, shown};
    }
  }
}

void EditPath(kit::App& app, const ctlfile::PathKeyword& keyword) {
  std::string& field = app.ControlFile.*keyword.Line;
  const PathEditorResult result = PathEditor(
      app, keyword.Title, field, static_cast<int>(std::strlen(keyword.Name)), keyword.Help);
  field = text::Fit(result.Prefix + text::UpperAscii(result.Path), ctlfile::kPathWidth);
}

}  // namespace lumeck::editors

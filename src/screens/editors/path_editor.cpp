// The directory keywords share one dialog: show the path, type a new one, Abort or Ok.
#include "edits/keyword_edits.h"
#include "kit/frame.h"
#include "screens/editors/dialog_menus.h"
#include "screens/editors/dialogs.h"
#include "screens/help/help_screen.h"
#include "text/fixed_text.h"

namespace lumeck::editors {

namespace {

void Draw(kit::App& app, std::string_view title, const std::string& shown) {
  kit::TitleBanner(app.screen(), title);
  kit::FramedBox(app, 4, 16, 6, 62);
  kit::WriteAt(app, 5, 18, shown, true);
  kit::FramedBox(app, 7, 1, 11, 9);
}

}  // namespace

edits::PathParts PathEditor(kit::App& app, const ctlfile::KeywordFamily& path) {
  const edits::FieldRule rule = edits::PathRule(path);
  edits::PathParts onEntry = edits::PathOnEntry(path, app.ControlFile.*path.Line);
  std::string shown = onEntry.Path;

  for (;;) {
    Draw(app, path.Title, shown);
    const int choice = kit::StandardMenu(app, ValueItems(), 7, 1);
    if (choice == kValueHelp) {
      help::HelpScreen(app, path);
    } else if (choice == kValueAbort) {
      return onEntry;
    } else if (choice == kValueEdit) {
      // The path is typed anew; any exit key, Escape included, takes what was typed.
      const std::string text = kit::TypeOnce(app, rule, 5, 18);
      if (!text::IsAllBlanks(text)) shown = text;
    } else {
      return edits::PathOk(path, onEntry, shown);
    }
  }
}

void EditPath(kit::App& app, const ctlfile::KeywordFamily& path) {
  const edits::PathParts result = PathEditor(app, path);
  app.ControlFile.*path.Line = edits::PathLineFor(result);
}

}  // namespace lumeck::editors

// The directory keywords share one dialog: show the path, type a new one, Abort or Ok.
#include <cstring>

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

PathEditorResult PathEditor(kit::App& app, std::string_view title, std::string_view line,
                            int keywordLength, int helpNumber) {
  const std::size_t k = static_cast<std::size_t>(keywordLength);
  const edits::FieldRule rule = edits::PathRule(k);
  // The prefix and path are split off once, before the loop. Abort hands these parts back and
  // PathOk is given them too, so they must stay as read while `shown` takes the typing.
  const edits::PathParts onEntry = edits::PathOnEntry(line, k);
  std::string shown = onEntry.Path;

  for (;;) {
    // Drawn again on each pass, since the help screen paints over the dialog and `shown` may have
    // changed.
    Draw(app, title, shown);
    const int choice = kit::StandardMenu(app, ValueItems(), 7, 1);
    if (choice == kValueHelp) {
      help::HelpScreen(app, title, helpNumber);
    } else if (choice == kValueAbort) {
      return {onEntry.Prefix, onEntry.Path};
    } else if (choice == kValueEdit) {
      // The path is typed anew; any exit key, Escape included, takes what was typed.
      const std::string text = kit::TypeOnce(app, rule, 5, 18);
      // A field left blank keeps the path already shown, so a path can be replaced here but not
      // emptied.
      if (!text::IsAllBlanks(text)) shown = text;
    } else {
      const edits::PathParts ok = edits::PathOk(text::UpperAscii(title), onEntry, shown);
      return {ok.Prefix, ok.Path};
    }
  }
}

void EditPath(kit::App& app, const ctlfile::PathKeyword& keyword) {
  // A reference into the control file in memory, picked by the keyword's member pointer, so the
  // assignment below changes that line directly.
  std::string& field = app.ControlFile.*keyword.Line;
  const PathEditorResult result =
      PathEditor(app, keyword.Title, field, static_cast<int>(std::strlen(keyword.Name)),
                 ctlfile::MenuNumber(keyword.Keyword));
  // Runs after Abort too: the line is then rebuilt from the parts found on entry.
  field = edits::PathLineFor(result.Prefix, result.Path);
}

}  // namespace lumeck::editors

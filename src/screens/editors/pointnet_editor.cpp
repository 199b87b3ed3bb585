// The POINTNET keyword: the private point network number, up to five digits.
#include "ctlfile/keywords.h"
#include "edits/keyword_edits.h"
#include "kit/frame.h"
#include "screens/editors/dialog_menus.h"
#include "screens/editors/dialogs.h"
#include "screens/help/help_screen.h"
#include "text/fixed_text.h"
#include "tui/field_editor.h"

namespace lumeck::editors {

namespace {

constexpr const ctlfile::KeywordFamily& kFamily = ctlfile::FamilyOf(ctlfile::Keyword::kPointnet);
constexpr const char* kTitle = kFamily.Title;
void Draw(kit::App& app, const std::string& value) {
  kit::TitleBanner(app.screen(), kTitle);
  kit::FramedBox(app, 4, 34, 6, 45);
  kit::WriteAt(app, 5, 36, value);
  kit::FramedBox(app, 7, 1, 11, 9);
}

}  // namespace

void PointnetEditor(kit::App& app) {
  std::string& line = app.ControlFile.PointnetLine;
  // Abort restores the last snapshot, which is not always the line on entry: Help and a blank
  // entry ask for a new one on the next pass. Type 123, open Help, type 456 and Abort, and the
  // line made from 123 stays.
  bool takeSnapshot = true;
  std::string snapshot;
  for (;;) {
    if (takeSnapshot) snapshot = line;
    takeSnapshot = false;
    // The value is read back from the line on each pass, so the dialog shows what an edit stored.
    const std::string value = edits::PointnetValue(line);
    Draw(app, value);
    const int choice = kit::StandardMenu(app, ValueItems(), 7, 1);
    if (choice == kValueHelp) {
      help::HelpScreen(app, kFamily);
      takeSnapshot = true;
    } else if (choice == kValueAbort) {
      line = snapshot;
      return;
    } else if (choice == kValueEdit) {
      // Whichever key ends the field, Escape included, the typed number counts.
      const std::string text = kit::TypeOnce(app, edits::PointnetRule(), 5, 36);
      if (text::IsAllBlanks(text)) {
        takeSnapshot = true;
      } else {
        // The edit goes into the control file at once, without a new snapshot, so Abort can still
        // undo it.
        line = edits::PointnetLineFor(text);
      }
    } else {
      // Ok passes the line through PointnetOk even when nothing was typed.
      line = edits::PointnetOk(line);
      return;
    }
  }
}

}  // namespace lumeck::editors

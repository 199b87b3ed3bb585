// The POINTNET keyword: the private point network number, up to five digits.
#include "app/frame.h"
#include "editors/dialog_menus.h"
#include "editors/dialogs.h"
#include "files/fixed_text.h"
#include "help/help_screen.h"
#include "tui/field_editor.h"

namespace lumeck::editors {

namespace {

constexpr const char* kTitle = "PointNet";
constexpr int kHelpNumber = 3;
constexpr std::string_view kKeyword = "POINTNET ";
constexpr std::string_view kAllowed = "0123456789";
constexpr std::size_t kNumberWidth = 5;
constexpr std::size_t kValueTail = 6;  // the blank after the keyword and the five places

// The number as shown: the tail of the line without its leading blanks.
std::string PointnetValue(const std::string& line) {
  if (files::IsEmptyField(line)) return std::string(kNumberWidth, ' ');
  const std::string_view tail =
      std::string_view(line).substr(line.size() > kValueTail ? line.size() - kValueTail : 0);
  return std::string(files::TrimLeft(tail));
}

void Draw(app::App& app, const std::string& value) {
  app::TitleBanner(app.screen(), kTitle);
  app::FramedBox(app, 4, 34, 6, 45);
  app::WriteAt(app, 5, 36, value);
  app::FramedBox(app, 7, 1, 11, 9);
}

}  // namespace

void PointnetEditor(app::App& app) {
  std::string& line = app.controlFile.PointnetLine;
  bool takeSnapshot = true;
  std::string snapshot;
  for (;;) {
    if (takeSnapshot) snapshot = line;
    takeSnapshot = false;
    const std::string value = PointnetValue(line);
    Draw(app, value);
    const int choice = app::StandardMenu(app, ValueItems(), 7, 1);
    if (choice == kValueHelp) {
      help::HelpScreen(app, kTitle, kHelpNumber);
      takeSnapshot = true;
    } else if (choice == kValueAbort) {
      line = snapshot;
      return;
    } else if (choice == kValueEdit) {
      const std::string mask(kNumberWidth, ' ');
      std::string text = mask;
      // Whichever key ends the field, Escape included, the typed number counts.
      tui::FieldEditor(app.console, kAllowed, text, mask, 5, 36, app.colours.field, 0, 8);
      if (files::IsAllBlanks(text)) {
        takeSnapshot = true;
      } else {
        line = files::Fit(std::string(kKeyword) + text, ctlfile::kPointnetWidth);
      }
    } else {
      // A value the line cannot hold after "POINTNET " (a hand-written line without the blank)
      // would be cut; the line already holds it, so it is left as it is.
      const bool fits = kKeyword.size() + files::TrimRight(value).size() <= ctlfile::kPointnetWidth;
      if (!value.empty() && value[0] != ' ' && fits)
        line = files::Fit(std::string(kKeyword) + value, ctlfile::kPointnetWidth);
      return;
    }
  }
}

}  // namespace lumeck::editors

// The POINTNET keyword: the private point network number, up to five digits.
#include "kit/frame.h"
#include "screens/editors/dialog_menus.h"
#include "screens/editors/dialogs.h"
#include "screens/help/help_screen.h"
#include "text/fixed_text.h"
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
  if (text::IsEmptyField(line)) return std::string(kNumberWidth, ' ');
  const std::string_view tail =
      std::string_view(line).substr(line.size() > kValueTail ? line.size() - kValueTail : 0);
  return std::string(text::TrimLeft(tail));
}

void Draw(kit::App& app, const std::string& value) {
  kit::TitleBanner(app.screen(), kTitle);
  kit::FramedBox(app, 4, 34, 6, 45);
  kit::WriteAt(app, 5, 36, value);
  kit::FramedBox(app, 7, 1, 11, 9);
}

}  // namespace

void PointnetEditor(kit::App& app) {
  std::string& line = app.ControlFile.PointnetLine;
  bool takeSnapshot = true;
  std::string snapshot;
  for (;;) {
    if (takeSnapshot) snapshot = line;
    takeSnapshot = false;
    const std::string value = PointnetValue(line);
    Draw(app, value);
    const int choice = kit::StandardMenu(app, ValueItems(), 7, 1);
    if (choice == kValueHelp) {
      help::HelpScreen(app, kTitle, kHelpNumber);
      takeSnapshot = true;
    } else if (choice == kValueAbort) {
      line = snapshot;
      return;
    } else if (choice == kValueEdit) {
      // Whichever key ends the field, Escape included, the typed number counts.
      const std::string text = kit::TypeOnce(app, kAllowed, kNumberWidth, 5, 36);
      if (text::IsAllBlanks(text)) {
        takeSnapshot = true;
      } else {
        line = text::Fit(std::string(kKeyword) + text, ctlfile::kPointnetWidth);
      }
    } else {
      if (!value.empty() && value[0] != ' ' &&
          FitsWhenRebuilt(kKeyword, value, ctlfile::kPointnetWidth))
        line = text::Fit(std::string(kKeyword) + value, ctlfile::kPointnetWidth);
      return;
    }
  }
}

}  // namespace lumeck::editors

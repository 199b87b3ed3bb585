#include "kit/frame.h"

#include <cmath>

#include "text/fixed_text.h"
#include "tui/box.h"
#include "tui/field_editor.h"
#include "tui/menu_selector.h"

namespace lumeck::kit {

void ScreenBackground(tui::Screen& screen) {
  screen.SetTextAttribute(7);
  screen.Clear();
  const std::string run(tui::Screen::kCols, static_cast<char>(kPatternChar));
  for (int i = 0; i < 26; ++i) screen.Write(run);
  screen.SetTextAttribute(15);
}

int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

void TitleBanner(tui::Screen& screen, std::string_view title) {
  screen.Clear();
  ScreenBackground(screen);
  const double x = (80.0 - static_cast<double>(title.size())) / 2.0;
  const int length = static_cast<int>(title.size());
  tui::BoxDrawer(screen, 1, RoundHalfEven(x - 2), 3, RoundHalfEven(x + length + 1), 1, 15, 112);
  screen.SetTextAttribute(15);
  screen.MoveCursor(2, RoundHalfEven(x));
  screen.WriteLine(title);
}

void FramedBox(App& app, int top, int left, int bottom, int right) {
  tui::BoxDrawer(app.screen(), top, left, bottom, right, 1, app.Colours.text, app.Colours.shadow);
}

void WriteAt(App& app, int row, int column, std::string_view text, bool lineBreak) {
  tui::Screen& screen = app.screen();
  screen.SetTextAttribute(app.Colours.text);
  screen.MoveCursor(row, column);
  screen.Write(text);
  if (lineBreak) screen.LineBreak();
}

const std::vector<std::string>& NoYesItems() {
  static const std::vector<std::string> items = {" No  ", " Yes "};
  return items;
}

std::string TypeUntilFilled(App& app, std::string_view allowed, std::size_t width, int row,
                            int column, bool (*refused)(std::string_view)) {
  const std::string mask(width, ' ');
  std::string text = mask;
  for (;;) {
    const int exit =
        tui::FieldEditor(app.Console, allowed, text, mask, row, column, app.Colours.field, 0, 8);
    if (exit != 0 && !text::IsAllBlanks(text) && (refused == nullptr || !refused(text)))
      return text;
  }
}

int StandardMenu(App& app, const std::vector<std::string>& items, int top, int left) {
  for (;;) {
    const int choice =
        tui::MenuSelector(app.Console, items, top, left, 15, 15, app.Colours.highlight);
    if (choice > 0) return choice;
  }
}

}  // namespace lumeck::kit

#include "screens/help/help_screen.h"

#include "kit/frame.h"
#include "tui/box.h"

namespace lumeck::help {

constexpr const char* kPressAnyKey = "Press any key to continue";

void HelpScreen(kit::App& app, std::string_view title, int number) {
  tui::Screen& screen = app.screen();
  const std::vector<std::string>& text = HelpText(number);
  const int n = static_cast<int>(text.size());
  const int length = static_cast<int>(title.size());
  const double x = (80.0 - length) / 2.0;

  screen.Clear();
  kit::ScreenBackground(screen);
  tui::BoxDrawer(screen, 1, kit::RoundHalfEven(x - 2), 3, kit::RoundHalfEven(x + length + 1), 1, 15,
                 112);
  // Paint the pattern back over the title box's shadow to its right.
  screen.SetTextAttribute(7);
  const int repaint = kit::RoundHalfEven(x + length + 2);
  const std::string pattern(2, static_cast<char>(kit::kPatternChar));
  screen.MoveCursor(2, repaint);
  screen.Write(pattern);
  screen.MoveCursor(3, repaint);
  screen.Write(pattern);

  screen.SetTextAttribute(15);
  screen.MoveCursor(2, kit::RoundHalfEven(x));
  screen.WriteLine(title);
  tui::BoxDrawer(screen, 4, 1, n + 5, 80, 1, 15, 112);
  for (int i = 1; i <= n; ++i) {
    screen.MoveCursor(i + 4, 3);
    screen.Write(text[i - 1]);
  }
  tui::BoxDrawer(screen, n + 6, 27, n + 8, 55, 1, 15, 112);
  screen.SetTextAttribute(15);
  screen.MoveCursor(n + 7, 29);
  screen.Write(kPressAnyKey);
  tui::WaitAnyKey(app.Console);
}

}  // namespace lumeck::help

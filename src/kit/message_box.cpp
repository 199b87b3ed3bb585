#include "kit/message_box.h"

#include <algorithm>

#include "kit/frame.h"

namespace lumeck::kit {

void MessageBox(App& app, const std::vector<std::string>& lines) {
  tui::Screen& screen = app.screen();
  std::vector<std::string> shown;
  shown.reserve(lines.size() + 2);
  // Long reasons are cut to the screen; the box never leaves it.
  for (const auto& line : lines) shown.push_back(line.substr(0, 72));
  shown.emplace_back();
  shown.emplace_back(kPressAnyKey);
  int width = 0;
  for (const auto& line : shown) width = std::max(width, static_cast<int>(line.size()));
  const int height = static_cast<int>(shown.size());
  const int top = std::max(1, (25 - (height + 2)) / 2);
  const int left = std::max(1, (80 - (width + 4)) / 2 + 1);
  FramedBox(app, top, left, top + height + 1, left + width + 3);
  screen.SetTextAttribute(app.Colours.text);
  for (int i = 0; i < height; ++i) {
    screen.MoveCursor(top + 1 + i, left + 2);
    screen.Write(shown[i]);
  }
  tui::WaitAnyKey(app.Console);
}

}  // namespace lumeck::kit

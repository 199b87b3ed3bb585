#include "kit/message_box.h"

#include <algorithm>

#include "kit/frame.h"

namespace lumeck::kit {

namespace {

// Where the part under the lines starts.
struct Spot {
  int Row;
  int Column;
};

// Draws the box around the lines, a blank row and a part of `partWidth` by `partHeight` under
// them, left-aligned with the lines; returns where that part goes.
Spot DrawBox(App& app, const std::vector<std::string>& lines, int partWidth, int partHeight) {
  tui::Screen& screen = app.screen();
  std::vector<std::string> shown;
  shown.reserve(lines.size());
  // Long reasons are cut to the screen; the box never leaves it.
  for (const auto& line : lines) shown.push_back(line.substr(0, kMessageWidth));
  int width = partWidth;
  for (const auto& line : shown) width = std::max(width, static_cast<int>(line.size()));
  const int count = static_cast<int>(shown.size());
  const int height = count + 1 + partHeight;
  const int top = std::max(1, (25 - (height + 2)) / 2);
  const int left = std::max(1, (80 - (width + 4)) / 2 + 1);
  FramedBox(app, top, left, top + height + 1, left + width + 3);
  screen.SetTextAttribute(app.Colours.text);
  for (int i = 0; i < count; ++i) {
    screen.MoveCursor(top + 1 + i, left + 2);
    screen.Write(shown[i]);
  }
  return {top + 1 + count + 1, left + 2};
}

}  // namespace

void MessageBox(App& app, const std::vector<std::string>& lines) {
  const std::string prompt = kPressAnyKey;
  const Spot spot = DrawBox(app, lines, static_cast<int>(prompt.size()), 1);
  app.screen().MoveCursor(spot.Row, spot.Column);
  app.screen().Write(prompt);
  tui::WaitAnyKey(app.Console);
}

int MessageBox(App& app, const std::vector<std::string>& lines,
               const std::vector<std::string>& items) {
  std::size_t width = 0;
  for (const auto& item : items) width = std::max(width, item.size());
  std::vector<std::string> padded;
  padded.reserve(items.size());
  for (const auto& item : items) padded.push_back(item + std::string(width - item.size(), ' '));
  // The menu's frame: its items' width and a column on each side, a row above and below.
  const int menuWidth = static_cast<int>(width) + 2;
  const Spot spot = DrawBox(app, lines, menuWidth, static_cast<int>(padded.size()) + 2);
  return StandardMenu(app, padded, spot.Row, spot.Column, 1);
}

}  // namespace lumeck::kit

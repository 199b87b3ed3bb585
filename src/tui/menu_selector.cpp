#include "tui/menu_selector.h"

#include <algorithm>
#include <cstdint>

#include "tui/box.h"
#include "tui/mouse.h"

namespace lumeck::tui {

namespace {

class Menu {
 public:
  Menu(Console& console, const std::vector<std::string>& items, const MenuOptions& menu)
      : console_(console),
        screen_(console.screen()),
        items_(items),
        top_(menu.Top),
        left_(menu.Left),
        normal_(menu.NormalAttribute),
        letter_(menu.LetterAttribute),
        highlight_(menu.HighlightAttribute) {
    firstLetters_ = letter_ != 0 && items.size() <= 25;
    for (const auto& item : items) {
      if (item.empty()) firstLetters_ = false;
      table_.push_back(item.empty() ? 0 : (static_cast<std::uint8_t>(item[0]) | 32));
    }
  }

  int Run() {
    DrawFrame();
    for (int i = 0; i < Count(); ++i) DrawItem(i, false);
    int current = 0;
    // 0 means nothing is chosen yet, which no item number can be.
    int result = 0;
    const int last = Count() - 1;
    auto above = [&] { return current == 0 ? last : current - 1; };
    auto below = [&] { return current == last ? 0 : current + 1; };
    for (;;) {
      DrawItem(current, true);
      // Checked after the bar is drawn, so a chosen item is left highlighted on the screen. Esc,
      // Left and Right return further down, with the bar already off.
      if (result != 0) return result;
      const KeyCode key = console_.WaitKey();
      // Must come before `current` changes, or the old item would stay highlighted.
      DrawItem(current, false);
      // Taken out before the switch, whose default case would cut a mouse code to its low byte and
      // could match it to a letter.
      if (IsMouse(key)) {
        // The wheel moves the bar as Up and Down do, a left click on an item chooses it; the
        // rest of the mouse means nothing here and does not beep.
        const MouseEvent event = UnpackMouse(key);
        if (event.Action == MouseAction::kWheelUp) current = above();
        if (event.Action == MouseAction::kWheelDown) current = below();
        if (event.Action == MouseAction::kLeftPress) {
          const int clicked = ItemAt(event.Row, event.Column);
          if (clicked >= 0) {
            current = clicked;
            result = clicked + 1;
          }
        }
        continue;
      }
      switch (key) {
        case key::kEsc:
          return kMenuEscape;
        case key::kLeft:
          return kMenuLeft;
        case key::kRight:
          return kMenuRight;
        case key::kUp:
          current = above();
          break;
        case key::kDown:
          current = below();
          break;
        case key::kHome:
          if (current == 0) console_.Beep();
          current = 0;
          break;
        case key::kEnd:
          if (current == last) console_.Beep();
          current = last;
          break;
        case key::kEnter:
          result = current + 1;
          break;
        default: {
          const int wanted = (key & 0xFF) | 32;
          int found = -1;
          // The search stops at the first match, so of items sharing a letter only the topmost can
          // be chosen by it.
          if (firstLetters_)
            for (int i = 0; i < Count() && found < 0; ++i)
              if (table_[i] == wanted) found = i;
          if (found < 0) {
            console_.Beep();
          } else {
            current = found;
            result = found + 1;
          }
        }
      }
    }
  }

 private:
  int Count() const { return static_cast<int>(items_.size()); }

  // The item whose text is drawn at (row, column) between the frame's side lines, or -1.
  int ItemAt(int row, int column) const {
    // The frame's top line is row top_, so item 0 is one below. Row 0, a pointer beyond the
    // screen, gives a negative index and misses.
    const int index = row - top_ - 1;
    if (index < 0 || index >= Count()) return -1;
    // Blanks after a short item do not count: with left_ 10 and a 4-character item, columns 11 to
    // 14 hit.
    const int inside = static_cast<int>(std::min(items_[index].size(), items_[0].size()));
    return column > left_ && column <= left_ + inside ? index : -1;
  }

  void DrawFrame() {
    // The first item alone sets the inner width; the others are not measured.
    const int w = items_.empty() ? 0 : static_cast<int>(items_[0].size());
    auto row = [&](int r, std::uint8_t first, std::uint8_t middle, std::uint8_t end) {
      screen_.MoveCursor(r, left_);
      screen_.PutRepeated(first, normal_, 1);
      screen_.MoveCursor(r, left_ + 1);
      screen_.PutRepeated(middle, normal_, w);
      screen_.MoveCursor(r, left_ + w + 1);
      screen_.PutRepeated(end, normal_, 1);
    };
    const FrameSet f = FrameFor(kSingleFrame);
    row(top_, f.TopLeft, f.Horizontal, f.TopRight);
    // With top_ 1 and three items, the sides fill rows 2 to 4 and the bottom line is row 5.
    for (int i = 1; i <= Count(); ++i) row(top_ + i, f.Vertical, ' ', f.Vertical);
    row(top_ + Count() + 1, f.BottomLeft, f.Horizontal, f.BottomRight);
  }

  // The bar covers just the item's own characters and overrides the letter colour, which the next
  // unselected draw restores.
  void DrawItem(int index, bool selected) {
    const std::string& item = items_[index];
    screen_.MoveCursor(top_ + index + 1, left_ + 1);
    for (std::size_t k = 0; k < item.size(); ++k) {
      int attribute = normal_;
      if (selected)
        attribute = highlight_;
      else if (k == 0 && firstLetters_)
        attribute = letter_;
      screen_.PutRepeated(static_cast<std::uint8_t>(item[k]), attribute, 1);
      screen_.MoveCursor(screen_.CursorRow(), screen_.CursorColumn() + 1);
    }
  }

  Console& console_;
  Screen& screen_;
  const std::vector<std::string>& items_;
  int top_, left_, normal_, letter_, highlight_;
  bool firstLetters_ = false;
  std::vector<int> table_;
};

}  // namespace

int MenuSelector(Console& console, const std::vector<std::string>& items, const MenuOptions& menu) {
  if (items.empty()) return kMenuEscape;
  return Menu(console, items, menu).Run();
}

}  // namespace lumeck::tui

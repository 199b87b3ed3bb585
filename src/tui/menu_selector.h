#pragma once
// A vertical list of items in a single-line frame with a highlight bar.
#include <string>
#include <vector>

#include "tui/console.h"

namespace lumeck::tui {

// Results besides 1..count: Esc, Left arrow, Right arrow.
constexpr int kMenuEscape = 0;
constexpr int kMenuLeft = -1;
constexpr int kMenuRight = -2;

// Where the menu stands and how it looks: the frame's top-left corner at (Top, Left); the frame
// and items in NormalAttribute, each item's first letter in LetterAttribute (0: no first-letter
// choice), the bar in HighlightAttribute.
struct MenuOptions {
  int Top = 1;
  int Left = 1;
  int NormalAttribute = 7;
  int LetterAttribute = 7;
  int HighlightAttribute = 112;
};

// Shows the items, item 1 current, and returns the chosen item number from 1, or one of the
// results above.
int MenuSelector(Console& console, const std::vector<std::string>& items, const MenuOptions& menu);

}  // namespace lumeck::tui

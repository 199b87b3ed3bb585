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

// A highlight attribute without background bits is shown reversed (7 and 15 become 112).
int ConvertHighlight(int highlightAttribute);

// Shows the items with their frame's top-left corner at (top, left), item 1 current, and
// returns the chosen item number from 1, or one of the results above.
int MenuSelector(Console& console, const std::vector<std::string>& items, int top, int left,
                 int normalAttribute, int letterAttribute, int highlightAttribute, int page = 0);

}  // namespace lumeck::tui

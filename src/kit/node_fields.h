#pragma once
// The net and node fields of the node dialogs: the halves of NodeAddress in a box beside the
// dialog's menu, each typed apart and joined back.
#include <string_view>

#include "kit/app.h"
#include "registry/node_address.h"

namespace lumeck::kit {

constexpr int kNetItem = 1;
constexpr int kNodeItem = 2;

// The menu's frame at column 1 and the halves' box at column 10, both from row 4 to `bottom`,
// the net half on row 5 and the node half on row 6. Returns the halves shown; a half longer
// than five characters (from a hand-edited file) is shown whole.
registry::NodeHalves DrawNodeFields(App& app, int bottom);

// Types the half of `item` (kNetItem or kNodeItem) into its field, which starts blank and is
// left only with something typed, and joins it with the other half into NodeAddress.
void TypeNodeHalf(App& app, const registry::NodeHalves& halves, int item);

}  // namespace lumeck::kit

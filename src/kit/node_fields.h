#pragma once
// The net and node fields of the node dialogs: the halves of NodeAddress in a box beside the
// dialog's menu, each typed apart and joined back.
#include <array>
#include <string_view>

#include "kit/app.h"
#include "kit/frame.h"
#include "registry/node_address.h"

namespace lumeck::kit {

constexpr int kNetItem = 1;
constexpr int kNodeItem = 2;

// The halves as shown, and what a long one covers beyond its field.
struct NodeFields {
  registry::NodeHalves Halves;
  std::array<Covered, 2> Beyond;  // of the net half, of the node half
};

// The menu's frame at column 1 and the halves' box at column 10, both from row 4 to `bottom`,
// the net half on row 5 and the node half on row 6. A half longer than five characters (from a
// hand-edited file) is shown whole.
NodeFields DrawNodeFields(App& app, int bottom);

// Types the half of `item` (kNetItem or kNodeItem) into its field, which starts blank and is
// left only with something typed, and joins it with the other half into NodeAddress.
void TypeNodeHalf(App& app, const NodeFields& shown, int item);

}  // namespace lumeck::kit

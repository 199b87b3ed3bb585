#include "kit/node_fields.h"

#include <string>

#include "edits/keyword_edits.h"
#include "kit/frame.h"

namespace lumeck::kit {

namespace {

constexpr int kFieldColumn = 12;

}  // namespace

registry::NodeHalves DrawNodeFields(App& app, int bottom) {
  FramedBox(app, 4, 1, bottom, 9);
  registry::NodeHalves halves = registry::SplitNodeAddress(app.NodeAddress);
  FramedBox(app, 4, 10, bottom, 18);
  WriteAt(app, 4 + kNetItem, kFieldColumn, halves.NetPart);
  WriteAt(app, 4 + kNodeItem, kFieldColumn, halves.NodePart);
  return halves;
}

void TypeNodeHalf(App& app, const registry::NodeHalves& halves, int item) {
  const std::string typed = TypeUntilFilled(app, edits::NodeHalfRule(), 4 + item, kFieldColumn);
  // The join never cuts, so a long other half survives the edit of this one.
  app.NodeAddress = item == kNetItem ? registry::JoinNodeAddress(typed, halves.NodePart)
                                     : registry::JoinNodeAddress(halves.NetPart, typed);
}

}  // namespace lumeck::kit

/*
 * Shows the two halves of NodeAddress beside a dialog's menu and lets one be retyped.
 * DrawNodeFields splits the address and records what overlong halves covered; TypeNodeHalf needs
 * that record to restore those cells before its field opens, then stores the rejoined address in
 * the App.
 */
#include "kit/node_fields.h"

#include <string>

namespace lumeck::kit {

namespace {

constexpr std::string_view kHalfCharacters = " .0123456789";
constexpr int kFieldColumn = 12;

}  // namespace

NodeFields DrawNodeFields(App& app, int bottom) {
  FramedBox(app, 4, 1, bottom, 9);
  NodeFields shown{registry::SplitNodeAddress(app.NodeAddress), {}};
  FramedBox(app, 4, 10, bottom, 18);
  shown.Beyond[0] =
      WriteFieldValue(app, 4 + kNetItem, kFieldColumn, shown.Halves.NetPart, registry::kHalfWidth);
  shown.Beyond[1] = WriteFieldValue(app, 4 + kNodeItem, kFieldColumn, shown.Halves.NodePart,
                                    registry::kHalfWidth);
  return shown;
}

void TypeNodeHalf(App& app, const NodeFields& shown, int item) {
  // Items count from 1 but Beyond from 0.
  Uncover(app, shown.Beyond[item - 1]);
  const std::string typed =
      TypeUntilFilled(app, kHalfCharacters, registry::kHalfWidth, 4 + item, kFieldColumn);
  // The join never cuts, so a long other half survives the edit of this one.
  const registry::NodeHalves& halves = shown.Halves;
  // The untouched half comes from `shown`, not from NodeAddress, so draw the fields again between
  // two edits or the first is lost.
  app.NodeAddress = item == kNetItem ? registry::JoinNodeAddress(typed, halves.NodePart)
                                     : registry::JoinNodeAddress(halves.NetPart, typed);
}

}  // namespace lumeck::kit

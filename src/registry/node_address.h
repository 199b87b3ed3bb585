#pragma once
// The main network address kept in node.cue: net "/" node in 11 characters.
#include <string>

namespace lumeck::registry {

constexpr std::size_t kNodeAddressWidth = 11;
constexpr std::size_t kHalfWidth = 5;
constexpr const char* kNodeAddressName = "node.cue";

}  // namespace lumeck::registry

#include <string_view>

namespace lumeck::app {
struct App;
}

namespace lumeck::registry {

// The halves as shown and edited: 5 characters each, right-justified.
struct NodeHalves {
  std::string NetPart;
  std::string NodePart;
};

NodeHalves SplitNodeAddress(std::string_view address);
std::string JoinNodeAddress(std::string_view netPart, std::string_view nodePart);

// node.cue as bytes and back (pure).
std::string ParseNodeAddressFile(std::string_view bytes);
std::string FormatNodeAddressFile(std::string_view address);

// Reads node.cue into app.nodeAddress; writes it. Throw files::FileError.
void LoadNodeAddress(app::App& app);
void SaveNodeAddress(std::string_view address);

// The " Setup " dialog; returns after " Save  " with both halves filled in and node.cue written.
void NodeAddressSetup(app::App& app);

}  // namespace lumeck::registry

#pragma once
// The main network address kept in node.cue: net "/" node in 11 characters.
#include <string>
#include <string_view>

#include "files/atomic_save.h"
#include "files/file_error.h"
#include "files/seen_content.h"

namespace lumeck::registry {

constexpr std::size_t kNodeAddressWidth = 11;
constexpr std::size_t kHalfWidth = 5;
constexpr const char* kNodeAddressName = "node.cue";

// The halves as shown and edited: 5 characters each, right-justified. A longer half (from a
// hand-edited file) is kept whole, never cut.
struct NodeHalves {
  std::string NetPart;
  std::string NodePart;
};

// The text before and after the first "/" of an address, as they stand; without a "/", no net
// and the whole text as the node. The one split of a net/node address.
struct SlashSplit {
  std::string_view Net;
  std::string_view Node;
  bool HasSlash = false;
};
SlashSplit SplitAtSlash(std::string_view address);

NodeHalves SplitNodeAddress(std::string_view address);
// Net "/" node, blank-padded to 11 characters; longer halves make a longer text, never a cut one.
std::string JoinNodeAddress(std::string_view netPart, std::string_view nodePart);

// node.cue as bytes and back (pure). Parse takes the first line padded to 11 characters (only
// blanks beyond the 11th are dropped) and throws files::FileError naming `fileName` when the file
// holds no line.
std::string ParseNodeAddressFile(std::string_view bytes,
                                 const std::string& fileName = kNodeAddressName);
std::string FormatNodeAddressFile(std::string_view address);

// Reads node.cue (as found on disk, whatever its case); writes it back to the same file. Throw
// files::FileError. What was read or written goes into `seen` when one is given.
std::string LoadNodeAddress(files::SeenContent* seen = nullptr);
files::SaveResult SaveNodeAddress(std::string_view address, const files::SaveOptions& options = {},
                                  files::SeenContent* seen = nullptr);
// Every check of that save, nothing written yet (files::PrepareSave).
files::PreparedSave PrepareNodeAddressSave(std::string_view address,
                                           const files::SaveOptions& options = {});
// The address a first run starts from: what node.cue holds, or 11 blanks when it is missing or
// holds no line. A node.cue that cannot be read (a pipe, no access) throws files::FileError: it
// is not a missing file.
std::string FirstRunNodeAddress(files::SeenContent* seen = nullptr);

}  // namespace lumeck::registry

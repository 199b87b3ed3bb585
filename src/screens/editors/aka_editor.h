#pragma once
// Pieces of the AKA list editor that stand on their own.
#include <array>
#include <string>
#include <string_view>

namespace lumeck::editors {

constexpr std::size_t kAkaPartWidth = 5;

// Zone, net and node of an alias address, each at least five characters, blank-padded.
using AkaParts = std::array<std::string, 3>;

// Splits zone ":" net "/" node into its parts, each trimmed and right-justified in five
// characters; a missing part is five blanks. A longer part is kept whole.
AkaParts SplitAkaAddress(std::string_view text);

// " Aka " + the entry number right-justified in three + " ".
std::string AkaLabel(int entry);

// An AKA line's first address, and the addresses after it as they stand on the line.
struct AkaLineAddresses {
  std::string First;
  std::string Others;  // trimmed; empty when the line holds one address
};
AkaLineAddresses SplitAkaLine(std::string_view line);

// The AKA line holding `address` followed by `others`, or an empty string when it would not fit
// in the line's field. Others so long that no address could fit beside them lose their last
// addresses instead, as many as it takes.
std::string BuildAkaLine(std::string_view address, std::string_view others);

}  // namespace lumeck::editors

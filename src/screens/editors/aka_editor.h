#pragma once
// Pieces of the AKA list editor that stand on their own.
#include <string>

#include "edits/keyword_edits.h"

namespace lumeck::editors {

// The address and line rules of the AKA dialog are the edits' own.
using edits::AkaLineAddresses;
using edits::AkaParts;
using edits::BuildAkaLine;
using edits::SplitAkaAddress;
using edits::SplitAkaLine;

// " Aka " + the entry number right-justified in three + " ".
std::string AkaLabel(int entry);

}  // namespace lumeck::editors

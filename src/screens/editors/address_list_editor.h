#pragma once
// Pieces of the address list editor (AKA) that stand on their own.
#include <string>

#include "ctlfile/keywords.h"

namespace lumeck::editors {

// The list's label of an entry: " Aka " + the entry number right-justified in three + " ".
std::string EntryLabel(const ctlfile::KeywordFamily& list, int entry);

}  // namespace lumeck::editors

#pragma once
// Pieces of the line list editor (PACKERS) that stand on their own.

namespace lumeck::editors {

constexpr int kPackersPerPage = 15;

// The page that holds packer entry `entry` (from 1).
int PackerPageOf(int entry);

// The last page of a list of `count` lines in use; 0 when there are none.
int LastPackerPage(int count);

// `page` brought back into the pages that hold lines, so every line in use can be chosen.
int FitPackerPage(int page, int count);

}  // namespace lumeck::editors

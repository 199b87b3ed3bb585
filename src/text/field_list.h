#pragma once
// Lists of fixed-width fields in use from the first: the AKA and packer lines of a control
// file, the names of TARNO.CUE.
#include <span>
#include <string>

namespace lumeck::text {

// Removes entry `position` (from 1) of the first `count`: the entries after it move up by one
// and the slot freed at the end is left blank, `width` blanks. The caller lowers its count.
inline void CloseUp(std::span<std::string> entries, int count, int position, std::size_t width) {
  for (int i = position; i < count; ++i) entries[i - 1] = entries[i];
  entries[count - 1] = std::string(width, ' ');
}

}  // namespace lumeck::text

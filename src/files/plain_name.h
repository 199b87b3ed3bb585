#pragma once
#include <string_view>

namespace lumeck::files {

// True when `name` is a plain file name for the current directory: not empty, no '/', '\' or
// control character, and naming no directory.
bool IsPlainName(std::string_view name);

// True when `name` is "." or "..", the blanks around it not counted: the directory itself or the
// one above it, never a control file, however a list pads or types it.
bool NamesDirectory(std::string_view name);

}  // namespace lumeck::files

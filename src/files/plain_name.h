#pragma once
#include <string_view>

namespace lumeck::files {

// True when `name` is a plain file name for the current directory: not empty, no '/', '\' or
// control character, not "." or "..".
bool IsPlainName(std::string_view name);

}  // namespace lumeck::files

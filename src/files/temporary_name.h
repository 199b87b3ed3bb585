#pragma once
// The names of a save's temporary files, made by the save and recognised by the sweep.
#include <string>
#include <string_view>

namespace lumeck::files {

// A fresh name for a temporary file of a save of `base`, in its directory.
std::string TemporaryNameFor(std::string_view base);
// True when `name` is a temporary file of some save.
bool IsTemporaryName(std::string_view name);
// True when `name` is a temporary file of a save of the file `base`.
bool IsTemporaryOf(std::string_view name, std::string_view base);

}  // namespace lumeck::files

#pragma once
// Names found as DOS finds them: the exact name first, else the one that matches in any case.
#include <optional>
#include <string>
#include <vector>

namespace lumeck::files {

// The entry of the current directory (or of `directory`) that `name` means: the exact name if
// it exists, else the one entry whose name matches ignoring case. None when absent. Two or more
// that match in other cases, none exactly, are a FileError naming `name` and them. A directory
// that cannot be listed is a FileError naming it: whether a name in another case is there cannot
// be told, and taking the file for missing would shadow it.
std::optional<std::string> FindName(const std::string& name, const std::string& directory = ".");
// Where an entry has exactly the name `name`, the others whose names match it in another case,
// which FindName passes over; none otherwise. Throws FileError as FindName does.
std::vector<std::string> PassedOver(const std::string& name, const std::string& directory = ".");
// The name to open or replace for `name`: the one found, or `name` itself for a new file.
std::string ResolveName(const std::string& name, const std::string& directory = ".");

}  // namespace lumeck::files

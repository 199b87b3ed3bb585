#include "files/probe.h"

#include <cerrno>
#include <string>

#include "files/name_lookup.h"
#include "files/path_walk.h"

namespace lumeck::files {

int ProbeFile(std::string_view name) {
  const std::size_t end = name.find_last_not_of(' ');
  if (end == std::string_view::npos) return -1;
  const std::optional<std::string> found = files::FindName(std::string(name.substr(0, end + 1)));
  if (!found) return -1;
  // A dangling link has nothing to read (its save creates the file); any other entry exists,
  // and reading it reports what it is (a link loop, a pipe, another user's link).
  try {
    return ResolveFile(*found).Exists() ? 0 : -1;
  } catch (const FileError& error) {
    // A link into a directory that is not there leads nowhere as well.
    return error.error() == ENOENT ? -1 : 0;
  }
}

}  // namespace lumeck::files

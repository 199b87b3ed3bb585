#include "files/probe.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "files/text_file.h"

namespace lumeck::files {

int ProbeFile(std::string_view name) {
  const std::size_t end = name.find_last_not_of(' ');
  if (end == std::string_view::npos) return -1;
  const std::optional<std::string> found = files::FindName(std::string(name.substr(0, end + 1)));
  if (!found) return -1;
  // A dangling link has nothing to read (its save creates the file); any other entry exists,
  // and reading it reports what it is (a link loop, a pipe).
  struct stat st {};
  return ::stat(found->c_str(), &st) != 0 && errno == ENOENT ? -1 : 0;
}

}  // namespace lumeck::files

#include "files/name_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "files/descriptor.h"
#include "files/file_error.h"
#include "files/path_walk.h"
#include "text/fixed_text.h"

namespace lumeck::files {

namespace {

// A directory as a message names it: the current one by its path, which the operator knows.
std::string DirectoryName(const std::string& directory) {
  if (directory != ".") return directory;
  std::vector<char> path(4096);
  return ::getcwd(path.data(), path.size()) != nullptr ? std::string(path.data()) : directory;
}

}  // namespace

std::optional<std::string> FindName(const std::string& name, const std::string& directory) {
  if (name.empty()) return std::nullopt;
  struct stat st {};
  if (::lstat(JoinPath(directory, name).c_str(), &st) == 0) return name;
  const Descriptor listed(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  std::optional<std::string> found;
  int matches = 0;
  const bool listable = listed.Valid() && ForEachEntry(listed.Get(), [&](std::string_view entry) {
                          if (!text::SameIgnoringCase(entry, name)) return;
                          found = std::string(entry);
                          ++matches;
                        });
  if (!listable) {
    const int error = errno;
    throw FileError(DirectoryName(directory), error);
  }
  if (matches != 1) return std::nullopt;
  return found;
}

std::string ResolveName(const std::string& name, const std::string& directory) {
  return FindName(name, directory).value_or(name);
}

}  // namespace lumeck::files

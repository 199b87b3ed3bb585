#include "files/name_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// Two or more entries that each match a name in another case: taking one would hide the other
// (a planted Tarno.Cue beside the operator's TARNO.CUE), taking none a first run; the operator
// chooses. "TARNO.CUE and Tarno.Cue both match; keep one".
std::string BothMatch(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) listed += i + 1 == names.size() ? " and " : ", ";
    listed += names[i];
  }
  return listed + (names.size() == 2 ? " both" : " all") + " match; keep one";
}

}  // namespace

std::optional<std::string> FindName(const std::string& name, const std::string& directory) {
  if (name.empty()) return std::nullopt;
  struct stat st {};
  if (::lstat(JoinPath(directory, name).c_str(), &st) == 0) return name;
  const Descriptor listed(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  std::vector<std::string> matches;
  const bool listable = listed.Valid() && ForEachEntry(listed.Get(), [&](std::string_view entry) {
                          if (text::SameIgnoringCase(entry, name)) matches.emplace_back(entry);
                        });
  if (!listable) {
    const int error = errno;
    throw FileError(DirectoryName(directory), error);
  }
  if (matches.size() > 1) throw FileError(name, BothMatch(matches));
  if (matches.empty()) return std::nullopt;
  return matches.front();
}

std::vector<std::string> PassedOver(const std::string& name, const std::string& directory) {
  std::vector<std::string> others;
  struct stat st {};
  if (name.empty() || ::lstat(JoinPath(directory, name).c_str(), &st) != 0) return others;
  const Descriptor listed(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const bool listable = listed.Valid() && ForEachEntry(listed.Get(), [&](std::string_view entry) {
                          if (entry != name && text::SameIgnoringCase(entry, name))
                            others.emplace_back(entry);
                        });
  if (!listable) {
    const int error = errno;
    throw FileError(DirectoryName(directory), error);
  }
  std::sort(others.begin(), others.end());
  return others;
}

std::string ResolveName(const std::string& name, const std::string& directory) {
  return FindName(name, directory).value_or(name);
}

}  // namespace lumeck::files

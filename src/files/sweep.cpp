#include "files/sweep.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <vector>

#include "files/atomic_save.h"
#include "files/descriptor.h"
#include "files/name_lookup.h"
#include "files/path_walk.h"
#include "files/temporary_name.h"

namespace lumeck::files {

namespace {

// The leftover `name` in the directory `directory` is removed when it is what this user's own
// save leaves: a regular file of the effective user's, not held by a save still running (a save
// locks its temporary file while it writes). Never through a link.
bool RemoveOwnLeftover(int directory, const char* name) {
  Descriptor entry(::openat(directory, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!entry.Valid() || ::fstat(entry.Get(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
  Descriptor file(::openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat opened {};
  if (!file.Valid() || ::fstat(file.Get(), &opened) != 0 || !SameInode(opened, st)) return false;
  if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) return false;  // a live save's
  struct stat now {};
  if (::fstatat(directory, name, &now, AT_SYMLINK_NOFOLLOW) != 0 || !SameInode(now, st))
    return false;
  return ::unlinkat(directory, name, 0) == 0;
}

// Removes the entries of the directory held by `directory` that `stale` picks and that are this
// user's own leftovers; returns how many.
template <typename Stale>
int RemoveEntries(int directory, Stale stale) {
  std::vector<std::string> names;
  ForEachEntry(directory, [&](std::string_view entry) {
    if (stale(entry)) names.emplace_back(entry);
  });
  int removed = 0;
  for (const auto& name : names)
    if (RemoveOwnLeftover(directory, name.c_str())) ++removed;
  return removed;
}

}  // namespace

int RemoveStaleTemporaries(const std::string& directory) {
  try {
    const ResolvedFile where = ResolveFile(directory);
    if (!where.Exists() || !S_ISDIR(where.Status.st_mode)) return 0;
    return RemoveEntries(where.File.Get(), IsTemporaryName);
  } catch (const FileError&) {
    return 0;
  }
}

namespace {

// The leftovers of the saves of `name` (and of its backup) beside its final target; with
// `linksOnly`, none for a plain name.
int RemoveStaleTemporariesBeside(const std::string& name, bool linksOnly) {
  try {
    const ResolvedFile file = ResolveFile(ResolveName(name));
    if ((linksOnly && !file.ThroughLink) || !file.Directory.Valid()) return 0;
    const std::string& base = file.Base;
    return RemoveEntries(file.Directory.Get(), [&base](std::string_view entry) {
      return IsTemporaryOf(entry, base) || IsTemporaryOf(entry, base + kBackupSuffix);
    });
  } catch (const FileError&) {
    return 0;  // the file's own read or save reports it
  }
}

}  // namespace

int RemoveStaleTemporariesOf(const std::string& name) {
  // A plain name's leftovers lie in the current directory, which the start-up sweeps.
  return RemoveStaleTemporariesBeside(name, true);
}

int RemoveStaleTemporariesWhereSaved(const std::string& name) {
  return RemoveStaleTemporariesBeside(name, false);
}

}  // namespace lumeck::files

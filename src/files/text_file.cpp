#include "files/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "files/path_walk.h"
#include "files/seen_content.h"

namespace lumeck::files {

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  LineCursor cursor(bytes);
  for (std::string_view line; cursor.Next(line);) lines.emplace_back(line);
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  out += kEndOfFile;
  return out;
}

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string Join(const std::string& directory, const std::string& name) {
  if (directory == ".") return name;
  return directory.ends_with('/') ? directory + name : directory + "/" + name;
}

std::string Reason(int error) { return std::strerror(error); }

// Temporary files are ".<name>.lumeck-<digits>.tmp", so that a later start can tell its own
// leftovers (from a save cut short by a kill or a power loss) from anything of the operator's.
constexpr const char* kTemporaryMark = ".lumeck-";
constexpr const char* kTemporarySuffix = ".tmp";

// The end of a temporary file's name: the digits, then ".tmp".
bool IsTemporaryTail(std::string_view tail) {
  const std::string_view suffix = kTemporarySuffix;
  if (!tail.ends_with(suffix)) return false;
  const std::string_view digits = tail.substr(0, tail.size() - suffix.size());
  return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsTemporaryName(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return false;
  const std::size_t at = name.rfind(kTemporaryMark);
  if (at == std::string_view::npos || at < 2) return false;
  return IsTemporaryTail(name.substr(at + std::string_view(kTemporaryMark).size()));
}

// A temporary file of a save of the file `base`.
bool IsTemporaryOf(std::string_view name, std::string_view base) {
  const std::string head = "." + std::string(base) + kTemporaryMark;
  return name.starts_with(head) && IsTemporaryTail(name.substr(head.size()));
}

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
  const int readable = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readable < 0) return 0;
  DIR* dir = ::fdopendir(readable);
  if (dir == nullptr) {
    ::close(readable);
    return 0;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir))
    if (stale(std::string_view(entry->d_name))) names.emplace_back(entry->d_name);
  ::closedir(dir);
  int removed = 0;
  for (const auto& name : names)
    if (RemoveOwnLeftover(directory, name.c_str())) ++removed;
  return removed;
}

// A directory as a message names it: the current one by its path, which the operator knows.
std::string DirectoryName(const std::string& directory) {
  if (directory != ".") return directory;
  std::vector<char> path(4096);
  return ::getcwd(path.data(), path.size()) != nullptr ? std::string(path.data()) : directory;
}

// Only a regular file is read or replaced; anything else is refused before it is opened.
void RequireRegularFile(const std::string& path, const struct stat& st) {
  if (S_ISREG(st.st_mode)) return;
  throw FileError(path, S_ISDIR(st.st_mode) ? Reason(EISDIR) : kNotRegularFile);
}

}  // namespace

std::optional<std::string> FindName(const std::string& name, const std::string& directory) {
  if (name.empty()) return std::nullopt;
  struct stat st {};
  if (::lstat(Join(directory, name).c_str(), &st) == 0) return name;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) throw FileError(DirectoryName(directory), Reason(errno));
  std::optional<std::string> found;
  int matches = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (SameIgnoringCase(entry->d_name, name)) {
      found = entry->d_name;
      ++matches;
    }
  }
  ::closedir(dir);
  if (matches != 1) return std::nullopt;
  return found;
}

std::string ResolveName(const std::string& name, const std::string& directory) {
  return FindName(name, directory).value_or(name);
}

std::string FinalTarget(const std::string& path) { return ResolveFile(path).FinalPath; }

std::string ReadFileBytes(const std::string& path) { return ReadResolved(ResolveFile(path)); }

std::optional<std::string> ReadIfPresent(const std::string& path) {
  const ResolvedFile file = ResolveFile(path);
  if (!file.Exists()) return std::nullopt;
  return ReadResolved(file);
}

void RefuseDanglingLink(const std::string& path) {
  const ResolvedFile file = ResolveFile(path);
  if (!file.Exists() && file.ThroughLink) throw FileError(path, kLeadsNowhere);
}

std::optional<std::string> BackupPathOf(const std::string& path) {
  const ResolvedFile file = ResolveFile(path);
  if (!file.Exists()) return std::nullopt;
  return file.FinalPath + kBackupSuffix;
}

namespace {

// The status of what `path` names, through the walk: the file its links lead to, or the entry
// itself (a link not followed); none when it is not there or the walk refuses the way.
std::optional<struct stat> StatusOf(const std::string& path, bool followLinks) {
  try {
    if (followLinks) {
      const ResolvedFile file = ResolveFile(path);
      if (file.Exists()) return file.Status;
      return std::nullopt;
    }
    const std::size_t slash = path.rfind('/');
    const std::string directory =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const ResolvedFile where = ResolveFile(directory);
    struct stat st {};
    if (!where.Exists() || !S_ISDIR(where.Status.st_mode) ||
        ::fstatat(where.File.Get(), base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      return std::nullopt;
    return st;
  } catch (const FileError&) {
    return std::nullopt;
  }
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  for (bool followLinks : {true, false}) {
    const std::optional<struct stat> first = StatusOf(a, followLinks);
    const std::optional<struct stat> second = StatusOf(b, followLinks);
    if (first && second && SameInode(*first, *second)) return true;
  }
  return false;
}

namespace {

// Writes `bytes` to a temporary file in the directory held by `directory` and renames it over
// `base` there, with fsyncs of the file and of the directory. `old` is the status of the file
// replaced, whose owner, group and permission bits the new one takes; none for a new file.
// Errors name `name`.
void WriteOver(const ResolvedFile& where, const std::string& base, std::string_view bytes,
               const struct stat* old, const std::string& name) {
  const int directory = where.Directory.Get();
  std::random_device random;
  std::string temporary;
  Descriptor file;
  for (int attempt = 0; attempt < 16 && !file.Valid(); ++attempt) {
    temporary = "." + base + kTemporaryMark + std::to_string(random() % 1000000) + kTemporarySuffix;
    // A new file is made with the mode the system gives (0666 less the umask); an old file's
    // mode is put back below, once the temporary file has its owner.
    file = Descriptor(::openat(directory, temporary.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                               old != nullptr ? 0600 : 0666));
    if (!file.Valid() && errno != EEXIST) break;
  }
  if (!file.Valid()) throw FileError(name, Reason(errno));
  // Locked until the rename, so that another start's sweep leaves it alone; a second descriptor
  // keeps the lock after the first is closed (and its error seen).
  ::flock(file.Get(), LOCK_EX | LOCK_NB);
  const Descriptor locked(::fcntl(file.Get(), F_DUPFD_CLOEXEC, 0));

  auto fail = [&](int error) {
    file = Descriptor();
    ::unlinkat(directory, temporary.c_str(), 0);
    throw FileError(name, Reason(error));
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (old != nullptr) {
    // The old owner and group where the user may give them (root may); otherwise the file is
    // the user's, as the system makes it. Changing the owner clears set-id bits, so the mode
    // comes after.
    if (::fchown(file.Get(), old->st_uid, old->st_gid) != 0 && errno != EPERM) fail(errno);
    if (::fchmod(file.Get(), old->st_mode & 07777) != 0) fail(errno);
  }
  if (::fsync(file.Get()) != 0) fail(errno);
  if (::close(file.Release()) != 0) fail(errno);
  if (::renameat(directory, temporary.c_str(), directory, base.c_str()) != 0) fail(errno);
  // Make the rename itself durable.
  const Descriptor synced = OpenDirectoryForReading(where);
  if (synced.Valid()) ::fsync(synced.Get());
}

// Keeps the regular file `file` as NAME~ beside it, from its descriptor, with the file's owner,
// group and permission bits, so that the backup is never more open than the file. The name is
// replaced as it is: a link of that name is not followed.
void KeepBackup(const ResolvedFile& file, const std::string& bytes) {
  const std::string base = file.Base + kBackupSuffix;
  const std::string shown = file.FinalPath + kBackupSuffix;
  struct stat old {};
  // A backup marked read-only is kept, as any file marked read-only is.
  if (::fstatat(file.Directory.Get(), base.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(old.st_mode) && (old.st_mode & 0222) == 0)
    throw FileError(shown, Reason(EACCES));
  WriteOver(file, base, bytes, &file.Status, shown);
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view bytes, const SaveOptions& options) {
  // A link stays a link: its final target is the file replaced, in its own directory.
  const ResolvedFile file = ResolveFile(path);
  // A directory on the way that is not there leaves nowhere to make the file.
  if (!file.Directory.Valid()) throw FileError(path, Reason(ENOENT));
  if (file.Exists()) {
    RequireRegularFile(path, file.Status);
    // A file marked read-only stays as it is, as DOS keeps a read-only file, even for root.
    if ((file.Status.st_mode & 0222) == 0) throw FileError(path, Reason(EACCES));
    if (::faccessat(file.File.Get(), "", W_OK, AT_EMPTY_PATH | AT_EACCESS) != 0)
      throw FileError(path, Reason(errno));
  }
  // A file of another size has changed, however large it has grown: told without reading it.
  if (options.Unchanged != nullptr && file.IsRegular() && file.Readable &&
      !options.Unchanged->MayHold(static_cast<std::uintmax_t>(file.Status.st_size)))
    throw ChangedSinceRead(path);
  // What is compared and backed up is read from the file found, the one the rename replaces.
  std::optional<std::string> onDisk;
  if (file.Exists() && (options.Backup || options.Unchanged != nullptr))
    onDisk = ReadResolved(file);
  if (options.Unchanged != nullptr && !options.Unchanged->Matches(onDisk))
    throw ChangedSinceRead(path);
  // After the checks, so that a file that cannot be replaced gets no backup either.
  if (options.Backup && onDisk) KeepBackup(file, *onDisk);
  WriteOver(file, file.Base, bytes, file.Exists() ? &file.Status : nullptr, path);
}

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

bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 32 || u == 127) return false;
  }
  return true;
}

}  // namespace lumeck::files

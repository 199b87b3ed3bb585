#include "files/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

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

struct SplitPath {
  std::string Directory;
  std::string Base;
};

SplitPath Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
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

// As the system counts links in a path (SYMLOOP_MAX on Linux).
constexpr int kMaxLinks = 40;

// The text of the link `link`; the error names `path`, the name the operator knows.
std::string ReadLink(const std::string& link, const std::string& path) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
    if (n < 0) throw FileError(path, Reason(errno));
    if (static_cast<std::size_t>(n) < target.size()) {
      target.resize(static_cast<std::size_t>(n));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

// Removes the entries of `directory` that `stale` picks; returns how many.
template <typename Stale>
int RemoveEntries(const std::string& directory, Stale stale) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return 0;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir))
    if (stale(std::string_view(entry->d_name))) names.emplace_back(entry->d_name);
  ::closedir(dir);
  int removed = 0;
  for (const auto& name : names)
    if (::unlink(Join(directory, name).c_str()) == 0) ++removed;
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

std::string FinalTarget(const std::string& path) {
  std::string current = path;
  for (int links = 0;; ++links) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno == ENOENT) return current;  // a new file, or a dangling link's target
      throw FileError(path, Reason(errno));
    }
    if (!S_ISLNK(st.st_mode)) return current;
    // A chain that loops is an error, never a hang.
    if (links == kMaxLinks) throw FileError(path, Reason(ELOOP));
    const std::string target = ReadLink(current, path);
    current = target[0] == '/' ? target : Join(Split(current).Directory, target);
  }
}

std::string ReadFileBytes(const std::string& path) {
  // Checked before opening, so that a device is never opened, and again on what was opened.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throw FileError(path, Reason(errno));
  RequireRegularFile(path, st);
  // Not blocking: a file swapped for a pipe since the check must not hang the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw FileError(path, Reason(errno));
  auto fail = [&](int error) {
    ::close(fd);
    throw FileError(path, Reason(error));
  };
  if (::fstat(fd, &st) != 0) fail(errno);
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    RequireRegularFile(path, st);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) fail(errno);
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> ReadIfPresent(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return std::nullopt;
  return ReadFileBytes(path);
}

std::optional<std::string> BackupPathOf(const std::string& path) {
  const std::string target = FinalTarget(path);
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return std::nullopt;
  return target + kBackupSuffix;
}

bool SameFile(const std::string& a, const std::string& b) {
  for (auto status : {::stat, ::lstat}) {
    struct stat first {};
    struct stat second {};
    if (status(a.c_str(), &first) == 0 && status(b.c_str(), &second) == 0 &&
        first.st_dev == second.st_dev && first.st_ino == second.st_ino)
      return true;
  }
  return false;
}

namespace {

// Writes `bytes` to a temporary file beside `target` and renames it over `target`, with fsyncs
// of the file and of its directory. `old` is the status of the file replaced, whose owner, group
// and permission bits the new one takes; none for a new file. Errors name `name`.
void WriteOver(const std::string& target, std::string_view bytes, const struct stat* old,
               const std::string& name) {
  const auto [directory, base] = Split(target);
  std::random_device random;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = Join(directory, "." + base + kTemporaryMark + std::to_string(random() % 1000000) +
                                    kTemporarySuffix);
    // A new file is made with the mode the system gives (0666 less the umask); an old file's
    // mode is put back below, once the temporary file has its owner.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                old != nullptr ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw FileError(name, Reason(errno));

  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw FileError(name, Reason(error));
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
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
    if (::fchown(fd, old->st_uid, old->st_gid) != 0 && errno != EPERM) fail(errno);
    if (::fchmod(fd, old->st_mode & 07777) != 0) fail(errno);
  }
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw FileError(name, Reason(error));
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw FileError(name, Reason(error));
  }
  // Make the rename itself durable.
  const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

// Keeps the regular file `target` (of status `st`) as NAME~ beside it, with the file's owner,
// group and permission bits, so that the backup is never more open than the file. The name is
// replaced as it is: a link of that name is not followed.
void KeepBackup(const std::string& target, const struct stat& st) {
  const std::string backup = target + kBackupSuffix;
  struct stat old {};
  // A backup marked read-only is kept, as any file marked read-only is.
  if (::lstat(backup.c_str(), &old) == 0 && S_ISREG(old.st_mode) && (old.st_mode & 0222) == 0)
    throw FileError(backup, Reason(EACCES));
  WriteOver(backup, ReadFileBytes(target), &st, backup);
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view bytes, const SaveOptions& options) {
  // A link stays a link: its final target is the file replaced, in its own directory.
  const std::string target = FinalTarget(path);

  struct stat st {};
  const bool exists = ::lstat(target.c_str(), &st) == 0;
  if (exists) {
    RequireRegularFile(path, st);
    // A file marked read-only stays as it is, as DOS keeps a read-only file, even for root.
    if ((st.st_mode & 0222) == 0) throw FileError(path, Reason(EACCES));
    if (::access(target.c_str(), W_OK) != 0) throw FileError(path, Reason(errno));
  }
  // After the checks, so that a file that cannot be replaced gets no backup either.
  if (options.Backup && exists) KeepBackup(target, st);
  WriteOver(target, bytes, exists ? &st : nullptr, path);
}

int RemoveStaleTemporaries(const std::string& directory) {
  return RemoveEntries(directory, IsTemporaryName);
}

int RemoveStaleTemporariesOf(const std::string& name) {
  std::string path;
  std::string target;
  try {
    path = ResolveName(name);
    struct stat st {};
    // A plain name's leftovers lie in the current directory, which the start-up sweeps.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    target = FinalTarget(path);
  } catch (const FileError&) {
    return 0;  // the file's own read or save reports it
  }
  const SplitPath where = Split(target);
  return RemoveEntries(where.Directory, [&where](std::string_view entry) {
    return IsTemporaryOf(entry, where.Base) || IsTemporaryOf(entry, where.Base + kBackupSuffix);
  });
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

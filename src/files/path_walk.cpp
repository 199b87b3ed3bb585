#include "files/path_walk.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>

#include "files/dos_lines.h"

namespace lumeck::files {

namespace {

// True when `bytes` hold `lines` whole lines: a line after them has begun, or the byte 26 that
// ends the file is there. A last line may yet go on (or its CR be followed by a LF) until then.
bool HoldsLines(std::string_view bytes, int lines) {
  if (bytes.find(kEndOfFile) != std::string_view::npos) return true;
  LineCursor cursor(bytes);
  int count = 0;
  for (std::string_view line; cursor.Next(line);)
    if (++count > lines) return true;
  return false;
}

// As the system counts links in a path (SYMLOOP_MAX on Linux).
constexpr int kMaxLinks = 40;
// A name swapped between the two opens of a file is looked up again, but not for ever.
constexpr int kMaxRetries = 100;

// The names of a path in order; "" and "." steps are dropped, ".." kept.
std::deque<std::string> Components(std::string_view path) {
  std::deque<std::string> names;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t end = path.find('/', at);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view name = path.substr(at, end - at);
    if (!name.empty() && name != ".") names.emplace_back(name);
    at = end + 1;
  }
  return names;
}

// A link's owner is the one who chose where it leads: only the user's own and root's are taken.
bool TrustedOwner(uid_t owner) { return owner == ::geteuid() || owner == 0; }

// The text of the link held by `link` (an O_PATH descriptor of the link itself).
std::string LinkText(int link, const std::string& path) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t n = ::readlinkat(link, "", target.data(), target.size());
    if (n < 0) throw FileError(path, errno);
    if (static_cast<std::size_t>(n) < target.size()) {
      target.resize(static_cast<std::size_t>(n));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

Descriptor OpenStart(bool absolute, const std::string& path) {
  const int fd = ::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw FileError(path, errno);
  return Descriptor(fd);
}

}  // namespace

ResolvedFile ResolveFile(const std::string& path) {
  ResolvedFile resolved;
  resolved.Path = path;
  if (path.empty()) throw FileError(path, ENOENT);
  std::deque<std::string> rest = Components(path);
  const bool absolute = path.front() == '/';
  Descriptor directory = OpenStart(absolute, path);
  std::string where = absolute ? "/" : ".";
  int links = 0;
  int retries = 0;

  // A path that ends in a directory itself ("." or "dir/.."): the directory is the file.
  auto endAtDirectory = [&]() {
    resolved.File = Descriptor(::openat(directory.Get(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!resolved.File.Valid() || ::fstat(resolved.File.Get(), &resolved.Status) != 0)
      throw FileError(path, errno);
    resolved.FinalPath = where;
    resolved.Base = ".";
    resolved.Directory = std::move(directory);
  };

  while (!rest.empty()) {
    const std::string name = rest.front();
    rest.pop_front();
    const bool last = rest.empty();
    Descriptor step(::openat(directory.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!step.Valid()) {
      if (errno == ENOENT) {  // nothing of that name yet: a save may create it
        resolved.FinalPath = JoinPath(where, name);
        resolved.Base = name;
        // Not even a directory to create it in: nothing is held.
        if (last) resolved.Directory = std::move(directory);
        return resolved;
      }
      throw FileError(path, errno);
    }
    struct stat st {};
    if (::fstat(step.Get(), &st) != 0) throw FileError(path, errno);

    if (S_ISLNK(st.st_mode)) {
      // A chain that loops is an error, never a hang.
      if (++links > kMaxLinks) throw FileError(path, ELOOP);
      // The owner and the text come from the same link, held open: no swap between them.
      if (!TrustedOwner(st.st_uid)) throw FileError(path, kForeignLink);
      const std::string text = LinkText(step.Get(), path);
      if (text.empty()) throw FileError(path, ENOENT);
      resolved.ThroughLink = true;
      std::deque<std::string> inner = Components(text);
      if (inner.empty()) inner.emplace_back(".");  // "/" or ".": a directory itself
      rest.insert(rest.begin(), inner.begin(), inner.end());
      if (text.front() == '/') {
        directory = OpenStart(true, path);
        where = "/";
      }
      continue;
    }

    if (name == "." && last) {
      endAtDirectory();
      return resolved;
    }
    if (!last || name == "..") {
      if (!S_ISDIR(st.st_mode)) throw FileError(path, ENOTDIR);
      directory = std::move(step);
      where = JoinPath(where, name);
      if (last) {
        endAtDirectory();
        return resolved;
      }
      continue;
    }

    resolved.FinalPath = JoinPath(where, name);
    resolved.Base = name;
    resolved.Status = st;
    if (S_ISREG(st.st_mode)) {
      // Opened for reading by name, so it must prove to be the file just found; a device or a
      // pipe is never opened at all.
      Descriptor file(::openat(directory.Get(), name.c_str(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
      struct stat opened {};
      if (file.Valid() && ::fstat(file.Get(), &opened) == 0 && SameInode(opened, st) &&
          S_ISREG(opened.st_mode)) {
        resolved.File = std::move(file);
        resolved.Status = opened;
        resolved.Readable = true;
      } else if (!file.Valid() && (errno == EACCES || errno == EPERM)) {
        resolved.File = std::move(step);  // held for its status: it may still be replaced
      } else if (!file.Valid() && errno != ENOENT && errno != ELOOP && errno != ENXIO) {
        // Only a name that went, or became a link or a socket, was swapped; anything else (no
        // descriptor left, EMFILE or ENFILE, among them) is the true reason, told at once.
        throw FileError(path, errno);
      } else {
        // The name changed between the two opens: look it up again.
        if (++retries > kMaxRetries) throw FileError(path, EAGAIN);
        rest.push_front(name);
        continue;
      }
    } else {
      resolved.File = std::move(step);
    }
    resolved.Directory = std::move(directory);
    return resolved;
  }
  endAtDirectory();
  return resolved;
}

namespace {

// Only a regular file the user may read is read; errors name the file's Path.
void RequireReadable(const ResolvedFile& file) {
  if (!file.Exists()) throw FileError(file.Path, ENOENT);
  if (S_ISDIR(file.Status.st_mode)) throw FileError(file.Path, EISDIR);
  if (!S_ISREG(file.Status.st_mode)) throw FileError(file.Path, kNotRegularFile);
  if (!file.Readable) throw FileError(file.Path, EACCES);
}

// Hands each piece of a resolved regular file, read from its descriptor, to `take` until it
// returns false or the file ends; errors name the file's Path.
template <typename Take>
void ReadPieces(const ResolvedFile& file, Take take) {
  RequireReadable(file);
  // Told before anything of that size is held; the size the file claims reserves nothing (a
  // file of holes claims what it likes), so memory follows the bytes as they arrive.
  const auto claimed = static_cast<std::uintmax_t>(file.Status.st_size);
  if (claimed > kLargestFileRead) throw FileError(file.Path, TooLargeReason(claimed));
  char buffer[1 << 16];
  off_t offset = 0;
  std::size_t read = 0;
  for (;;) {
    const ssize_t n = ::pread(file.File.Get(), buffer, sizeof buffer, offset);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(file.Path, errno);
    }
    // A file that grows while it is read is held to the same bound.
    read += static_cast<std::size_t>(n);
    if (read > kLargestFileRead) throw FileError(file.Path, TooLargeReason(read));
    if (!take(std::string_view(buffer, static_cast<std::size_t>(n)))) return;
    offset += n;
  }
}

}  // namespace

std::string ReadResolved(const ResolvedFile& file) {
  std::string bytes;
  ReadPieces(file, [&bytes](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
  return bytes;
}

bool HoldsBytes(const ResolvedFile& file, std::string_view bytes) {
  std::size_t at = 0;
  bool same = true;
  ReadPieces(file, [&](std::string_view piece) {
    same = piece.size() <= bytes.size() - at && bytes.substr(at, piece.size()) == piece;
    at += piece.size();
    return same;
  });
  return same && at == bytes.size();
}

bool BeginsWith(const ResolvedFile& file, std::string_view bytes) {
  std::size_t at = 0;
  bool same = true;
  ReadPieces(file, [&](std::string_view piece) {
    const std::size_t compared = std::min(piece.size(), bytes.size() - at);
    same = bytes.substr(at, compared) == piece.substr(0, compared);
    at += compared;
    return same && at < bytes.size();
  });
  return same && at == bytes.size();
}

std::string TooLargeReason(std::uintmax_t size) {
  return "too large: " + std::to_string(size) + " bytes (at most 64 MiB are read)";
}

FileHead ReadResolvedHead(const ResolvedFile& file, int lines) {
  RequireReadable(file);
  FileHead head;
  head.Size = static_cast<std::uintmax_t>(file.Status.st_size);
  char buffer[4096];
  off_t offset = 0;
  while (head.Bytes.size() < kLargestHeadRead && !HoldsLines(head.Bytes, lines)) {
    const std::size_t room = std::min(sizeof buffer, kLargestHeadRead - head.Bytes.size());
    const ssize_t n = ::pread(file.File.Get(), buffer, room, offset);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(file.Path, errno);
    }
    head.Bytes.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
  // A file shorter than it claimed (cut while read) is as long as what was read.
  if (head.Bytes.size() < kLargestHeadRead && !HoldsLines(head.Bytes, lines))
    head.Size = head.Bytes.size();
  return head;
}

Descriptor OpenDirectoryForReading(const ResolvedFile& file) {
  return Descriptor(::openat(file.Directory.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::string ReadFileBytes(const std::string& path) { return ReadResolved(ResolveFile(path)); }

FileHead ReadFileHead(const std::string& path, int lines) {
  return ReadResolvedHead(ResolveFile(path), lines);
}

std::optional<FileHead> ReadHeadIfPresent(const std::string& path, int lines) {
  const ResolvedFile file = ResolveFile(path);
  if (!file.Exists()) return std::nullopt;
  return ReadResolvedHead(file, lines);
}

std::optional<std::string> ReadIfPresent(const std::string& path) {
  const ResolvedFile file = ResolveFile(path);
  if (!file.Exists()) return std::nullopt;
  return ReadResolved(file);
}

void RefuseDanglingLink(const std::string& path) {
  const ResolvedFile file = ResolveFile(path);
  if (!file.Exists() && file.ThroughLink) throw FileError(path, kLeadsNowhere);
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory == ".") return name;
  return directory.ends_with('/') ? directory + name : directory + "/" + name;
}

}  // namespace lumeck::files

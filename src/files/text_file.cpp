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
  return directory == "." ? name : directory + "/" + name;
}

std::string Reason(int error) { return std::strerror(error); }

// Temporary files are ".<name>.lumeck-<digits>.tmp", so that a later start can tell its own
// leftovers (from a save cut short by a kill or a power loss) from anything of the operator's.
constexpr const char* kTemporaryMark = ".lumeck-";
constexpr const char* kTemporarySuffix = ".tmp";

bool IsTemporaryName(std::string_view name) {
  const std::string_view mark = kTemporaryMark;
  const std::string_view suffix = kTemporarySuffix;
  if (name.size() < 2 || name[0] != '.' || !name.ends_with(suffix)) return false;
  const std::size_t at = name.rfind(mark);
  if (at == std::string_view::npos || at < 2) return false;
  const std::string_view digits =
      name.substr(at + mark.size(), name.size() - suffix.size() - at - mark.size());
  return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> FindName(const std::string& name, const std::string& directory) {
  if (name.empty()) return std::nullopt;
  struct stat st {};
  if (::lstat(Join(directory, name).c_str(), &st) == 0) return name;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return std::nullopt;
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

std::string ReadFileBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError(path, Reason(errno));
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw FileError(path, Reason(EISDIR));
  }
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      throw FileError(path, Reason(error));
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

void ReplaceFile(const std::string& path, std::string_view bytes, const SaveOptions& options) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);

  mode_t mode = 0644;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw FileError(path, Reason(EISDIR));
    mode = st.st_mode & 07777;
    // A file marked read-only stays as it is, as DOS keeps a read-only file, even for root.
    if ((st.st_mode & 0222) == 0) throw FileError(path, Reason(EACCES));
    if (::access(path.c_str(), W_OK) != 0) throw FileError(path, Reason(errno));
    // The backup comes after the checks: a file that cannot be replaced gets none.
    if (options.Backup)
      ReplaceFile(path + kBackupSuffix, ReadFileBytes(path), {.Backup = false, .Mode = mode});
  }
  if (options.Mode) mode = *options.Mode;

  std::random_device random;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = Join(directory, "." + base + kTemporaryMark + std::to_string(random() % 1000000) +
                                    kTemporarySuffix);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw FileError(path, Reason(errno));

  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw FileError(path, Reason(error));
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
  if (::fchmod(fd, mode) != 0) fail(errno);
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw FileError(path, Reason(error));
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw FileError(path, Reason(error));
  }
  // Make the rename itself durable.
  const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

int RemoveStaleTemporaries(const std::string& directory) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return 0;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir))
    if (IsTemporaryName(entry->d_name)) stale.emplace_back(entry->d_name);
  ::closedir(dir);
  int removed = 0;
  for (const auto& name : stale)
    if (::unlink(Join(directory, name).c_str()) == 0) ++removed;
  return removed;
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

#include "files/atomic_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "files/path_walk.h"
#include "files/seen_content.h"
#include "files/temporary_name.h"

namespace lumeck::files {

namespace {

// Only a regular file is read or replaced; anything else is refused before it is opened.
void RequireRegularFile(const std::string& path, const struct stat& st) {
  if (S_ISREG(st.st_mode)) return;
  if (S_ISDIR(st.st_mode)) throw FileError(path, EISDIR);
  throw FileError(path, kNotRegularFile);
}

}  // namespace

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
  std::string temporary;
  Descriptor file;
  for (int attempt = 0; attempt < 16 && !file.Valid(); ++attempt) {
    temporary = TemporaryNameFor(base);
    // A new file is made with the mode the system gives (0666 less the umask); an old file's
    // mode is put back below, once the temporary file has its owner.
    file = Descriptor(::openat(directory, temporary.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                               old != nullptr ? 0600 : 0666));
    if (!file.Valid() && errno != EEXIST) break;
  }
  if (!file.Valid()) throw FileError(name, errno);
  // Locked until the rename, so that another start's sweep leaves it alone; a second descriptor
  // keeps the lock after the first is closed (and its error seen).
  ::flock(file.Get(), LOCK_EX | LOCK_NB);
  const Descriptor locked(::fcntl(file.Get(), F_DUPFD_CLOEXEC, 0));

  auto fail = [&](int error) {
    file = Descriptor();
    ::unlinkat(directory, temporary.c_str(), 0);
    throw FileError(name, error);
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
    throw FileError(shown, EACCES);
  WriteOver(file, base, bytes, &file.Status, shown);
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view bytes, const SaveOptions& options) {
  // A link stays a link: its final target is the file replaced, in its own directory.
  const ResolvedFile file = ResolveFile(path);
  // A directory on the way that is not there leaves nowhere to make the file.
  if (!file.Directory.Valid()) throw FileError(path, ENOENT);
  if (file.Exists()) {
    RequireRegularFile(path, file.Status);
    // A file marked read-only stays as it is, as DOS keeps a read-only file, even for root.
    if ((file.Status.st_mode & 0222) == 0) throw FileError(path, EACCES);
    if (::faccessat(file.File.Get(), "", W_OK, AT_EMPTY_PATH | AT_EACCESS) != 0)
      throw FileError(path, errno);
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

}  // namespace lumeck::files

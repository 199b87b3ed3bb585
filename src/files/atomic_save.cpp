#include "files/atomic_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "files/name_lookup.h"
#include "files/path_walk.h"
#include "files/seen_content.h"
#include "files/temporary_name.h"
#include "text/fixed_text.h"

namespace lumeck::files {

namespace {

// Only a regular file is read or replaced; anything else is refused before it is opened.
void RequireRegularFile(const std::string& path, const struct stat& st) {
  if (S_ISREG(st.st_mode)) return;
  if (S_ISDIR(st.st_mode)) throw FileError(path, EISDIR);
  throw FileError(path, kNotRegularFile);
}

// Writes `bytes` to a temporary file in the directory held by `directory` and renames it over
// `base` there, with fsyncs of the file and of the directory. `old` is the status of the file
// replaced, whose owner, group and permission bits the new one takes; none for a new file.
// Errors name `name`.
void WriteOver(const ResolvedFile& where, const std::string& base, std::string_view bytes,
               const struct stat* old, const std::string& name) {
  const int directory = where.Directory.Get();
  std::string temporary;
  Descriptor file;
  // A name taken means someone guessed 64 random bits: a few more tries settle it.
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
  if (!locked.Valid()) fail(errno);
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

// NAME~ beside `file` may be made: not marked read-only (kept as any file marked read-only is),
// not a directory (a rename cannot replace one), not one of the files to spare. Throws
// FileError naming the backup.
void CheckBackupPlace(const ResolvedFile& file, const SaveOptions& options) {
  const std::string base = file.Base + kBackupSuffix;
  const std::string shown = file.FinalPath + kBackupSuffix;
  struct stat entry {};
  const bool there =
      ::fstatat(file.Directory.Get(), base.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
  if (there && S_ISREG(entry.st_mode) && (entry.st_mode & 0222) == 0)
    throw FileError(shown, EACCES);
  if (there && S_ISDIR(entry.st_mode)) throw FileError(shown, EISDIR);
  if (options.SparedFromBackup.empty()) return;
  struct stat followed {};
  const bool leads = there && ::fstatat(file.Directory.Get(), base.c_str(), &followed, 0) == 0;
  struct stat here {};
  struct stat directory {};
  const bool inHere = ::stat(".", &here) == 0 && ::fstat(file.Directory.Get(), &directory) == 0 &&
                      SameInode(here, directory);
  for (const std::string& spared : options.SparedFromBackup) {
    bool same = false;
    if (there) {
      const std::string name = ResolveName(spared);
      struct stat listed {};
      same = ::lstat(name.c_str(), &listed) == 0 && SameInode(listed, entry);
      if (!same && leads) {
        try {
          const ResolvedFile target = ResolveFile(name);
          same = target.Exists() && SameInode(target.Status, followed);
        } catch (const FileError&) {
          // a file the walk refuses is none the backup could reach either
        }
      }
    } else {
      same = inHere && text::SameIgnoringCase(base, spared);
    }
    if (same) throw FileError(shown, options.SparedReason);
  }
}

}  // namespace

std::optional<std::string> BackupPathOf(const std::string& path) {
  const ResolvedFile file = ResolveFile(path);
  if (!file.Exists()) return std::nullopt;
  return file.FinalPath + kBackupSuffix;
}

struct PreparedSave::Checked {
  std::string Path;
  ResolvedFile File;
  bool Backup = false;
  // What the backup keeps: the file's bytes as read here, or, where the save compared the file
  // with what the run has seen, those very bytes (SaveOptions::Unchanged's), not a copy.
  std::optional<std::string> OnDisk;
  const std::string* Seen = nullptr;
  const std::string* Kept() const { return OnDisk ? &*OnDisk : Seen; }
};

namespace {

// The checks of a save of `bytes` over `path`, in their order; what they found, and whether
// there is anything to write.
std::pair<PreparedSave::Checked, SaveResult> Check(const std::string& path, std::string_view bytes,
                                                   const SaveOptions& options) {
  // A link stays a link: its final target is the file replaced, in its own directory.
  PreparedSave::Checked checked{path, ResolveFile(path), options.Backup, std::nullopt};
  const ResolvedFile& file = checked.File;
  // A directory on the way that is not there leaves nowhere to make the file.
  if (!file.Directory.Valid()) throw FileError(path, ENOENT);
  if (file.Exists()) {
    RequireRegularFile(path, file.Status);
    // A file marked read-only stays as it is, as DOS keeps a read-only file, even for root.
    if ((file.Status.st_mode & 0222) == 0) throw FileError(path, EACCES);
    if (::faccessat(file.File.Get(), "", W_OK, AT_EMPTY_PATH | AT_EACCESS) != 0)
      throw FileError(path, errno);
  }
  const auto size = static_cast<std::uintmax_t>(file.Status.st_size);
  // A file of another size has changed, however large it has grown: told without reading it.
  if (options.Unchanged != nullptr && file.IsRegular() && file.Readable &&
      !options.Unchanged->MayHold(size))
    throw ChangedSinceRead(path);
  // What is compared and backed up is read from the file found, the one the rename replaces:
  // compared a piece at a time with what the run has seen (the size above, then the bytes), so
  // that a large file is not held twice, and then those bytes are what the backup keeps. Where
  // the run saw only the head of the file (what its format reaches), nothing beyond it counts as
  // a change, and the backup keeps the whole file, read here.
  if (options.Unchanged != nullptr) {
    const std::optional<std::string>& seen = options.Unchanged->Remembered();
    const bool same =
        file.Exists() ? BeginsWith(file, seen ? *seen : std::string_view{}) && seen : !seen;
    if (!same) throw ChangedSinceRead(path);
    if (seen && seen->size() == size) {
      checked.Seen = &*seen;
    } else if (seen && options.Backup) {
      checked.OnDisk = ReadResolved(file);
    }
  } else if (file.Exists() && options.Backup) {
    checked.OnDisk = ReadResolved(file);
  }
  const std::string* kept = checked.Kept();
  const bool equal = kept != nullptr ? *kept == bytes
                                     : file.Exists() && file.Readable && size == bytes.size() &&
                                           HoldsBytes(file, bytes);
  if (equal) return {std::move(checked), SaveResult::Unchanged};
  // After the checks, so that a file that cannot be replaced gets no backup either.
  if (options.Backup && kept != nullptr) CheckBackupPlace(file, options);
  if (::faccessat(file.Directory.Get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
    throw FileError(path, errno);
  return {std::move(checked), SaveResult::Written};
}

SaveResult Write(const PreparedSave::Checked& checked, std::string_view bytes) {
  const ResolvedFile& file = checked.File;
  if (const std::string* kept = checked.Kept(); checked.Backup && kept != nullptr)
    WriteOver(file, file.Base + kBackupSuffix, *kept, &file.Status, file.FinalPath + kBackupSuffix);
  WriteOver(file, file.Base, bytes, file.Exists() ? &file.Status : nullptr, checked.Path);
  return SaveResult::Written;
}

}  // namespace

PreparedSave::PreparedSave(std::unique_ptr<Checked> checked, std::string bytes, SaveResult result)
    : checked_(std::move(checked)), bytes_(std::move(bytes)), result_(result) {}
PreparedSave::PreparedSave(PreparedSave&&) noexcept = default;
PreparedSave& PreparedSave::operator=(PreparedSave&&) noexcept = default;
PreparedSave::~PreparedSave() = default;

const std::string& PreparedSave::Path() const { return checked_->Path; }

SaveResult PreparedSave::Commit() {
  if (result_ == SaveResult::Unchanged) return result_;
  return Write(*checked_, bytes_);
}

PreparedSave PrepareSave(const std::string& path, std::string bytes, const SaveOptions& options) {
  auto [checked, result] = Check(path, bytes, options);
  return PreparedSave(std::make_unique<PreparedSave::Checked>(std::move(checked)), std::move(bytes),
                      result);
}

SaveResult ReplaceFile(const std::string& path, std::string_view bytes,
                       const SaveOptions& options) {
  const auto [checked, result] = Check(path, bytes, options);
  if (result == SaveResult::Unchanged) return result;
  return Write(checked, bytes);
}

}  // namespace lumeck::files

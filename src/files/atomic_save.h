#pragma once
// The atomic save: a temporary file beside the file, fsync, rename; the backup NAME~ first when
// asked for.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_error.h"

namespace lumeck::files {

// What a backup's name adds to the name of the file it keeps.
constexpr const char* kBackupSuffix = "~";

// The name the backup of a save of `path` takes (NAME~ beside the file `path` stands for), or
// none when such a save makes no backup because no file is there yet.
std::optional<std::string> BackupPathOf(const std::string& path);

class SeenContent;

struct SaveOptions {
  // Keep the file being replaced as NAME~ beside it first (an older NAME~ is replaced). A backup
  // that cannot be made stops the save.
  bool Backup = false;
  // When set, the save goes on only while the file found still holds what this says (or is
  // still absent): the compare reads the very file the save would replace, through its
  // descriptor, after the checks and before the backup. Otherwise ChangedSinceRead is thrown.
  // What it remembers is then what the backup keeps: it must stay as it is until the save is
  // written.
  const SeenContent* Unchanged = nullptr;
  // Files of the current directory (names found as FindName finds them) that a backup must
  // never replace: a NAME~ that is one of them (the same file, through links or not) or, with
  // nothing of that name there yet, one of these names in any case, stops the save with a
  // FileError naming the backup and giving SparedReason.
  std::vector<std::string> SparedFromBackup = {};
  std::string SparedReason = {};
};

// A save with SaveOptions::Unchanged found other bytes on disk, a file that appeared or one that
// disappeared; nothing was written.
class ChangedSinceRead : public std::runtime_error {
 public:
  explicit ChangedSinceRead(const std::string& path)
      : std::runtime_error(path + ": changed on disk since it was read") {}
};

// What a save did: wrote the file, or found it holding those very bytes already and left it as
// it was (no temporary, no rename, no backup: the inode, the times and NAME~ stay).
enum class SaveResult { Written, Unchanged };

// A save checked in full and not yet written, holding the file found and the bytes to write. The
// checks, in order: the walk, the regular-file and write checks of the file, the compare with
// what the run has seen, the compare with the bytes (equal bytes: nothing more to check or do),
// then the backup's place (a NAME~ read-only, a directory, or a file to spare) and the
// directory's write permission. Whatever would stop the save is thrown here, so that several
// files can be checked before any is written.
class PreparedSave {
 public:
  // What Commit will do.
  SaveResult Result() const { return result_; }
  const std::string& Bytes() const { return bytes_; }
  const std::string& Path() const;
  // The backup (when asked for) and the write; throws FileError naming the path (or the
  // backup), the old file then untouched. Once only.
  SaveResult Commit();

  PreparedSave(PreparedSave&&) noexcept;
  PreparedSave& operator=(PreparedSave&&) noexcept;
  ~PreparedSave();

  struct Checked;  // what the checks found: atomic_save.cpp's own

 private:
  PreparedSave(std::unique_ptr<Checked> checked, std::string bytes, SaveResult result);
  friend PreparedSave PrepareSave(const std::string& path, std::string bytes,
                                  const SaveOptions& options);

  std::unique_ptr<Checked> checked_;
  std::string bytes_;
  SaveResult result_;
};

// Every check of a save of `bytes` over the file `path` stands for, as ReplaceFile makes them;
// throws FileError or ChangedSinceRead as ReplaceFile does, nothing written.
PreparedSave PrepareSave(const std::string& path, std::string bytes,
                         const SaveOptions& options = {});

// Replaces the file `path` stands for (through any symbolic links, which stay as they are)
// atomically: the file found once by the walk of path_walk.h, checked through its descriptor,
// then a temporary file in that file's own directory, fsync, rename, fsync of the directory,
// all relative to the directory's descriptor. The old file's owner, group and permission bits are
// kept (an owner the user may not give stays the user's); a new file gets 0666 less the umask.
// Throws FileError naming `path`; the old file is then untouched. With a backup, the old file is
// first kept the same way as NAME~ beside that final file, with its owner, group and permission
// bits; a link named NAME~ is replaced, never followed, and a NAME~ marked read-only stops the
// save. A file that holds `bytes` already is left as it is (SaveResult::Unchanged).
SaveResult ReplaceFile(const std::string& path, std::string_view bytes,
                       const SaveOptions& options = {});

}  // namespace lumeck::files

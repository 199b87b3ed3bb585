#pragma once
// The atomic save: a temporary file beside the file, fsync, rename; the backup NAME~ first when
// asked for.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace lumeck::files {

// What a backup's name adds to the name of the file it keeps.
constexpr const char* kBackupSuffix = "~";

// The name the backup of a save of `path` takes (NAME~ beside the file `path` stands for), or
// none when such a save makes no backup because no file is there yet.
std::optional<std::string> BackupPathOf(const std::string& path);

// True when `a` and `b` are one file: the same device and inode, followed through symbolic
// links or taken as they are. False when either is not there.
bool SameFile(const std::string& a, const std::string& b);

class SeenContent;

struct SaveOptions {
  // Keep the file being replaced as NAME~ beside it first (an older NAME~ is replaced). A backup
  // that cannot be made stops the save.
  bool Backup = false;
  // When set, the save goes on only while the file found still holds what this says (or is
  // still absent): the compare reads the very file the save would replace, through its
  // descriptor, after the checks and before the backup. Otherwise ChangedSinceRead is thrown.
  const SeenContent* Unchanged = nullptr;
};

// A save with SaveOptions::Unchanged found other bytes on disk, a file that appeared or one that
// disappeared; nothing was written.
class ChangedSinceRead : public std::runtime_error {
 public:
  explicit ChangedSinceRead(const std::string& path)
      : std::runtime_error(path + ": changed on disk since it was read") {}
};

// Replaces the file `path` stands for (through any symbolic links, which stay as they are)
// atomically: the file found once by the walk of path_walk.h, checked through its descriptor,
// then a temporary file in that file's own directory, fsync, rename, fsync of the directory,
// all relative to the directory's descriptor. The old file's owner, group and permission bits are
// kept (an owner the user may not give stays the user's); a new file gets 0666 less the umask.
// Throws FileError naming `path`; the old file is then untouched. With a backup, the old file is
// first kept the same way as NAME~ beside that final file, with its owner, group and permission
// bits; a link named NAME~ is replaced, never followed, and a NAME~ marked read-only stops the
// save.
void ReplaceFile(const std::string& path, std::string_view bytes, const SaveOptions& options = {});

}  // namespace lumeck::files

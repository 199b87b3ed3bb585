#pragma once
// DOS text files: CRLF lines, a byte 26 at the end, names found regardless of case.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_error.h"
#include "files/path_walk.h"

namespace lumeck::files {

constexpr char kEndOfFile = 26;

// Walks the lines of a DOS text file one at a time, as views into the bytes: CRLF, a lone LF or
// a lone CR ends a line, byte 26 ends the file, a last line without a line end still counts.
// A run of CRs followed by LF is one line end: a file converted to DOS line ends twice has
// CR CR LF, and its lines must not gain empty ones in between.
// One pass and no memory beyond the bytes, whatever their size.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes)
      : bytes_(bytes.substr(0, bytes.find(files::kEndOfFile))),
        hasEndByte_(bytes_.size() < bytes.size()),
        afterEnd_(hasEndByte_ ? bytes.substr(bytes_.size() + 1) : std::string_view{}) {}

  // The next line without its line end; false once the bytes are used up.
  bool Next(std::string_view& line) {
    if (position_ >= bytes_.size()) return false;
    std::size_t end = position_;
    while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
    line = bytes_.substr(position_, end - position_);
    position_ = end + 1;
    if (end < bytes_.size() && bytes_[end] == '\r' && end >= loneUntil_) {
      std::size_t run = end;
      while (run < bytes_.size() && bytes_[run] == '\r') ++run;
      if (run < bytes_.size() && bytes_[run] == '\n') {
        position_ = run + 1;
      } else {
        loneUntil_ = run;  // each CR of this run ends a line: the run is not scanned again
      }
    }
    ++number_;
    return true;
  }

  // The number (from 1) of the line Next gave last; 0 before the first.
  int Number() const { return number_; }

  // The bytes after the end-of-file byte 26, and the number of the line that holds that byte
  // (0 when there is none). The line number is known once Next has returned false.
  std::string_view AfterEnd() const { return afterEnd_; }
  int EndByteLine() const {
    if (!hasEndByte_) return 0;
    const bool onALineOfItsOwn = bytes_.empty() || bytes_.back() == '\r' || bytes_.back() == '\n';
    return onALineOfItsOwn ? number_ + 1 : number_;
  }

 private:
  std::string_view bytes_;
  bool hasEndByte_;
  std::string_view afterEnd_;
  std::size_t position_ = 0;
  std::size_t loneUntil_ = 0;  // the CRs before this position are known not to precede a LF
  int number_ = 0;
};

// Splits bytes into lines as LineCursor walks them: CRLF (or CRs then LF), a lone LF or a lone CR
// ends a line; byte 26 ends the file. A last line without a line end still counts; nothing after
// byte 26 is read.
std::vector<std::string> SplitLines(std::string_view bytes);
// Each line followed by CR LF, then one byte 26.
std::string JoinLines(const std::vector<std::string>& lines);

// The entry of the current directory (or of `directory`) that `name` means: the exact name if
// it exists, else the one entry whose name matches ignoring case. None when absent or ambiguous.
// A directory that cannot be listed is a FileError naming it: whether a name in another case is
// there cannot be told, and taking the file for missing would shadow it.
std::optional<std::string> FindName(const std::string& name, const std::string& directory = ".");
// The name to open or replace for `name`: the one found, or `name` itself for a new file.
std::string ResolveName(const std::string& name, const std::string& directory = ".");

// The file `path` stands for: `path` itself, or the end of the chain of symbolic links it starts
// (for a dangling link, the file it names, which a save creates). Throws FileError naming `path`
// as the walk of path_walk.h does: a chain that loops or runs too long, another user's link.
std::string FinalTarget(const std::string& path);

// Reads the whole file; throws FileError. Only a regular file is read, and opening never waits:
// a pipe, a device or a socket is an error. Links are followed as path_walk.h says.
std::string ReadFileBytes(const std::string& path);
// The file as it is on disk now, or none when nothing of that name exists (a dangling link of
// the user's own included: a save creates its target). Anything else that cannot be read
// throws FileError, as ReadFileBytes does.
std::optional<std::string> ReadIfPresent(const std::string& path);
// Throws FileError(path, kLeadsNowhere) when `path` is a link that leads nowhere, so that
// nothing is created through it unasked; and what the walk refuses, as ReadFileBytes would.
void RefuseDanglingLink(const std::string& path);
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

// Removes the temporary files that saves cut short left behind; returns how many. Only regular
// files of the effective user's, never one a running save holds, and nothing through a link.
int RemoveStaleTemporaries(const std::string& directory = ".");
// The same for the saves of `name` (as ResolveName finds it) when it is a symbolic link: its
// final target's leftovers (and those of its backup) in that target's directory, and nothing
// else there.
int RemoveStaleTemporariesOf(const std::string& name);
// The same for the saves of `name` wherever they make their temporary files: beside its final
// target, the current directory for a plain name. What a run that saves `name` clears first.
int RemoveStaleTemporariesWhereSaved(const std::string& name);

// True when `name` is a plain file name for the current directory: not empty, no '/', '\' or
// control character, not "." or "..".
bool IsPlainName(std::string_view name);

}  // namespace lumeck::files

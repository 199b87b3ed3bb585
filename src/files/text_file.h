#pragma once
// DOS text files: CRLF lines, a byte 26 at the end, names found regardless of case.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_error.h"

namespace lumeck::files {

constexpr char kEndOfFile = 26;

// Walks the lines of a DOS text file one at a time, as views into the bytes: CRLF, a lone LF or
// a lone CR ends a line, byte 26 ends the file, a last line without a line end still counts.
// One pass and no memory beyond the bytes, whatever their size.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes)
      : bytes_(bytes.substr(0, bytes.find(files::kEndOfFile))) {}

  // The next line without its line end; false once the bytes are used up.
  bool Next(std::string_view& line) {
    if (position_ >= bytes_.size()) return false;
    std::size_t end = position_;
    while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
    line = bytes_.substr(position_, end - position_);
    position_ = end + 1;
    if (end + 1 < bytes_.size() && bytes_[end] == '\r' && bytes_[end + 1] == '\n') ++position_;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

// Splits bytes into lines: CRLF, a lone LF or a lone CR ends a line; byte 26 ends the file.
// A last line without a line end still counts; nothing after byte 26 is read.
std::vector<std::string> SplitLines(std::string_view bytes);
// Each line followed by CR LF, then one byte 26.
std::string JoinLines(const std::vector<std::string>& lines);

// The entry of the current directory (or of `directory`) that `name` means: the exact name if
// it exists, else the one entry whose name matches ignoring case. None when absent or ambiguous.
std::optional<std::string> FindName(const std::string& name, const std::string& directory = ".");
// The name to open or replace for `name`: the one found, or `name` itself for a new file.
std::string ResolveName(const std::string& name, const std::string& directory = ".");

// The reason given for a file that exists but is not a regular file (a pipe, a device, a
// socket); a directory is reported as the system reports it.
constexpr const char* kNotRegularFile = "Not a regular file";

// The file `path` stands for: `path` itself, or the end of the chain of symbolic links it starts
// (for a dangling link, the file it names, which a save creates). Throws FileError naming `path`
// for a chain that loops or runs too long, or a link that cannot be read.
std::string FinalTarget(const std::string& path);

// Reads the whole file; throws FileError. Only a regular file is read, and opening never waits:
// a pipe, a device or a socket is an error.
std::string ReadFileBytes(const std::string& path);
// Replaces the file `path` stands for (through any symbolic links, which stay as they are)
// atomically: a temporary file in that file's own directory, fsync, rename, fsync of the
// directory. The old file's owner, group and permission bits are kept (an owner the user may
// not give stays the user's); a new file gets 0666 less the umask. Throws FileError naming
// `path`; the old file is then untouched.
void ReplaceFile(const std::string& path, std::string_view bytes);

// Removes the temporary files that saves cut short left behind; returns how many.
int RemoveStaleTemporaries(const std::string& directory = ".");
// The same for the saves of `name` (as ResolveName finds it) when it is a symbolic link: its
// final target's leftovers in that target's directory, and nothing else there.
int RemoveStaleTemporariesOf(const std::string& name);

// True when `name` is a plain file name for the current directory: not empty, no '/', '\' or
// control character, not "." or "..".
bool IsPlainName(std::string_view name);

}  // namespace lumeck::files

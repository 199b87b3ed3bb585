#pragma once
// Finding a file by descriptors: each step of a path opened from the one before it, never by a
// name that someone could swap for a link between a check and a use.
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/descriptor.h"
#include "files/file_error.h"

namespace lumeck::files {

// The reason given for a symbolic link on the way to a file that belongs neither to the user
// running the program (its effective uid) nor to root: such a link is never followed.
constexpr const char* kForeignLink = "a link that belongs to another user";
// The reason given for a link that leads nowhere where a file would be created without a save
// asked for.
constexpr const char* kLeadsNowhere = "a link that leads nowhere";

// What a path leads to, found once and held. The directory and the file are held open, so
// whatever happens to the names afterwards, checks, reads and writes reach these.
struct ResolvedFile {
  std::string Path;       // as given: every error names it
  std::string FinalPath;  // where the walk ended, as a path (for messages about files beside it)
  // The directory that holds the final name (opened for lookups only); none when a directory on
  // the way is missing.
  Descriptor Directory;
  std::string Base;          // the final name in it
  Descriptor File;           // the file itself; none when nothing of that name exists
  struct stat Status {};     // of File, by fstat
  bool Readable = false;     // File is open for reading (a file the user may not read is held
                             // for its status only)
  bool ThroughLink = false;  // a link was followed on the way

  bool Exists() const { return File.Valid(); }
  bool IsRegular() const { return Exists() && S_ISREG(Status.st_mode); }
};

// Walks `path` from the working directory (from the root for an absolute path), one name at a
// time with O_NOFOLLOW. A symbolic link is followed only when it belongs to the effective user
// or to root, and at most as many as the system follows in one path. A regular file is opened
// for reading (without waiting); anything else is held for its status only, never opened.
// A missing name, or a missing directory on the way, is a file that does not exist. Throws
// FileError naming `path`: a link of another user (kForeignLink), a loop, a name on the way
// that is no directory.
ResolvedFile ResolveFile(const std::string& path);

// True when two statuses are of one file.
inline bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The most bytes any read holds of one file: a control file is a few hundred lines, and a larger
// one is refused before anything of its size is held.
constexpr std::size_t kLargestFileRead = std::size_t{64} << 20;
// The most bytes a read of a file's first lines holds (ReadResolvedHead): those lines are short.
constexpr std::size_t kLargestHeadRead = std::size_t{64} << 10;

// The reason given for a file of `size` bytes, above kLargestFileRead.
std::string TooLargeReason(std::uintmax_t size);

// Reads the whole of a resolved regular file from its descriptor; errors name the file's Path.
// A file above kLargestFileRead (as it claims, or as it grows while read) is a FileError giving
// its size; no memory is reserved by the size it claims.
std::string ReadResolved(const ResolvedFile& file);
// True when the file holds exactly `bytes`: read and compared a piece at a time, so that a large
// file is never held beside them. Throws as ReadResolved does.
bool HoldsBytes(const ResolvedFile& file, std::string_view bytes);
// True when the file begins with `bytes`: read as HoldsBytes reads it, and no further than them.
bool BeginsWith(const ResolvedFile& file, std::string_view bytes);

// The first bytes of a file, as far as its format reaches, and the size of the whole.
struct FileHead {
  std::string Bytes;
  std::uintmax_t Size = 0;
};
// Reads a resolved regular file only as far as `lines` whole lines (as LineCursor counts them),
// a byte 26 or the end, and never more than kLargestHeadRead bytes, whatever its size: a huge or
// sparse file costs what a small one costs. Errors as ReadResolved.
FileHead ReadResolvedHead(const ResolvedFile& file, int lines);

// A descriptor of the final directory that can be read and synced (the one held is for lookups).
Descriptor OpenDirectoryForReading(const ResolvedFile& file);

// Reads the whole file; throws FileError. Only a regular file is read, and opening never waits:
// a pipe, a device or a socket is an error. Links are followed as ResolveFile follows them.
std::string ReadFileBytes(const std::string& path);
// The first lines of the file, as ReadResolvedHead reads them; the second none when nothing of
// that name exists, as ReadIfPresent.
FileHead ReadFileHead(const std::string& path, int lines);
std::optional<FileHead> ReadHeadIfPresent(const std::string& path, int lines);
// The file as it is on disk now, or none when nothing of that name exists (a dangling link of
// the user's own included: a save creates its target). Anything else that cannot be read
// throws FileError, as ReadFileBytes does.
std::optional<std::string> ReadIfPresent(const std::string& path);
// Throws FileError(path, kLeadsNowhere) when `path` is a link that leads nowhere, so that
// nothing is created through it unasked; and what the walk refuses, as ReadFileBytes would.
void RefuseDanglingLink(const std::string& path);

// `name` in `directory` as a path; "." adds nothing.
std::string JoinPath(const std::string& directory, const std::string& name);

}  // namespace lumeck::files

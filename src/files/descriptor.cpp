/*
 * Lists a directory through a fresh descriptor, so the caller's own stays open and its read
 * position unmoved.
 */
#include "files/descriptor.h"

#include <fcntl.h>

namespace lumeck::files {

bool ForEachEntry(int directory, const std::function<void(std::string_view)>& visit) {
  // Opening "." anew also works from an O_PATH descriptor, which cannot itself be read.
  Descriptor readable(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!readable.Valid()) return false;
  DirectoryStream stream(::fdopendir(readable.Get()));
  if (!stream.Valid()) return false;
  // Without this, both holders would close the same descriptor.
  readable.Release();  // the stream owns it now
  while (const dirent* entry = ::readdir(stream.Get())) visit(entry->d_name);
  return true;
}

}  // namespace lumeck::files

#pragma once
#include <string_view>

namespace lumeck::files {

// 0 when a file or directory of that name exists (found as DOS would, ignoring case), -1 when
// not or when the name is empty. Trailing blanks of the name are ignored. A symbolic link that
// leads nowhere counts as missing; one the walk refuses (another user's, a loop) exists, and
// reading it tells why. Only a regular file is opened, never waiting. Throws FileError when the
// name is not there as written and the directory cannot be listed.
int ProbeFile(std::string_view name);

}  // namespace lumeck::files

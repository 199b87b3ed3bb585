#pragma once
// What a save that writes nothing must leave as it was: a file's inode, modification time and
// bytes.
#include <string>

namespace lumeck::test {

// "INODE SECONDS.NANOSECONDS BYTES" of `name` (not followed when a link), or "absent".
std::string FileStamp(const std::string& name);

}  // namespace lumeck::test

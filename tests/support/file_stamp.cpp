/*
 * Condenses a file's state into one string, so that comparing stamps taken before and after an
 * operation shows a rewrite even if the bytes came out the same.
 */
#include "support/file_stamp.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace lumeck::test {

std::string FileStamp(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return "absent";
  std::ifstream in(name, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + " " + bytes;
}

}  // namespace lumeck::test

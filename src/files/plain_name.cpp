/*
 * Checks a name byte by byte once empty and directory names are ruled out.
 */
#include "files/plain_name.h"

#include "text/fixed_text.h"

namespace lumeck::files {

bool NamesDirectory(std::string_view name) {
  const std::string_view bare = text::Trim(name);
  return bare == "." || bare == "..";
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || NamesDirectory(name)) return false;
  for (char c : name) {
    // Unsigned, so that bytes from 128 up are not negative and refused as below 32.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 32 || u == 127) return false;
  }
  return true;
}

}  // namespace lumeck::files

#include "files/probe.h"

#include <string>

#include "files/text_file.h"

namespace lumeck::files {

int ProbeFile(std::string_view name) {
  const std::size_t end = name.find_last_not_of(' ');
  if (end == std::string_view::npos) return -1;
  return files::FindName(std::string(name.substr(0, end + 1))).has_value() ? 0 : -1;
}

}  // namespace lumeck::files

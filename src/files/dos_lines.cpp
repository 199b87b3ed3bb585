/*
 * Splits DOS text into lines and joins lines back, ending each with CR LF whatever ended it
 * before.
 */
#include "files/dos_lines.h"

namespace lumeck::files {

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  LineCursor cursor(bytes);
  // Copies each view, so the lines outlive the bytes.
  for (std::string_view line; cursor.Next(line);) lines.emplace_back(line);
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  out += kEndOfFile;
  return out;
}

}  // namespace lumeck::files

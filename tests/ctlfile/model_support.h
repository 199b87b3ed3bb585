#pragma once
// Shared by the control-file tests: read a fixture over the defaults, print a model readably.
#include <ostream>
#include <string>
#include <string_view>

#include "ctlfile/control_file.h"
#include "ctlfile/reader.h"
#include "text/fixed_text.h"

namespace lumeck::ctlfile {

inline constexpr std::string_view kDefaultAddress = "123/45     ";

inline ControlFile ReadOverDefaults(std::string_view bytes,
                                    std::string_view address = kDefaultAddress) {
  ControlFile file;
  SetDefaults(file, address);
  ReadControlFile(file, bytes);
  return file;
}

// The model as gtest shows it on a failure: every field that is not all blanks, quoted.
inline void PrintTo(const ControlFile& file, std::ostream* out) {
  auto field = [out](const std::string& name, const std::string& value) {
    if (!text::IsAllBlanks(value) || value.empty()) *out << "\n  " << name << "=\"" << value << '"';
  };
  *out << "{AkaCount=" << file.AkaCount << " PackerCount=" << file.PackerCount;
  field("NodeLine", file.NodeLine);
  for (int i = 0; i < kMaxAkas; ++i) field("AkaLines[" + std::to_string(i) + "]", file.AkaLines[i]);
  field("PointnetLine", file.PointnetLine);
  for (int i = 0; i < kMaxPackers; ++i)
    field("PackerLines[" + std::to_string(i) + "]", file.PackerLines[i]);
  for (const auto& path : PathKeywords()) field(path.Name, file.*path.Line);
  *out << "}";
}

}  // namespace lumeck::ctlfile

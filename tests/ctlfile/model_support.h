#pragma once
// Shared by the control-file tests: read a fixture over the defaults, with its notes and their
// losses, print a model readably.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ctlfile/control_file.h"
#include "ctlfile/keywords.h"
#include "ctlfile/reader.h"
#include "ctlfile/save_losses.h"
#include "text/fixed_text.h"

namespace lumeck::ctlfile {

// Lines joined with CR LF, without the final byte 26 (a hand-made file).
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

// prefix1, prefix2, ... prefix`count`.
inline std::vector<std::string> Numbered(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

inline std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline constexpr std::string_view kDefaultAddress = "123/45     ";

inline ControlFile ReadOverDefaults(std::string_view bytes,
                                    std::string_view address = kDefaultAddress) {
  ControlFile file;
  SetDefaults(file, address);
  ReadControlFile(file, bytes);
  return file;
}

// The notes of a read of `bytes` over `file`, in the order the read hands them on.
inline std::vector<ReadNote> ReadNotes(ControlFile& file, std::string_view bytes) {
  std::vector<ReadNote> notes;
  ReadControlFile(file, bytes, [&notes](const ReadNote& note) { notes.push_back(note); });
  return notes;
}

// What a save of `file` loses of those notes, in their order.
inline std::vector<SaveLoss> LossesOf(const ControlFile& file, const std::vector<ReadNote>& notes) {
  const SaveLossFinder finder(file);
  std::vector<SaveLoss> losses;
  for (const ReadNote& note : notes)
    if (std::optional<SaveLoss> loss = finder.Loss(note)) losses.push_back(std::move(*loss));
  return losses;
}

// The model as gtest shows it on a failure: every field that is not all blanks, quoted.
inline void PrintTo(const ControlFile& file, std::ostream* out) {
  auto field = [out](std::string_view name, const std::string& value) {
    if (!text::IsAllBlanks(value) || value.empty()) *out << "\n  " << name << "=\"" << value << '"';
  };
  *out << "{AkaCount=" << file.AkaCount << " PackerCount=" << file.PackerCount;
  field("NodeLine", file.NodeLine);
  for (int i = 0; i < kMaxAkas; ++i) field("AkaLines[" + std::to_string(i) + "]", file.AkaLines[i]);
  field("PointnetLine", file.PointnetLine);
  for (int i = 0; i < kMaxPackers; ++i)
    field("PackerLines[" + std::to_string(i) + "]", file.PackerLines[i]);
  for (const auto& family : Keywords())
    if (family.Shape == Shape::kPath) field(family.Name, file.*family.Line);
  *out << "}";
}

}  // namespace lumeck::ctlfile

/*
 * Derives an AKA's working address and tells whether a keyword is defined, both through the
 * keyword table.
 */
#include "ctlfile/control_file.h"

#include <algorithm>

#include "ctlfile/keywords.h"
#include "text/fixed_text.h"

namespace lumeck::ctlfile {

std::string AkaAddressOf(std::string_view line) {
  const std::size_t keywordLength = std::char_traits<char>::length(FamilyOf(Keyword::kAka).Name);
  // The minimum keeps substr from throwing on a line shorter than the keyword: "AK" gives 17
  // blanks.
  return text::Fit(text::TrimLeft(line.substr(std::min(keywordLength, line.size()))),
                   kAkaAddressWidth);
}

bool IsDefined(const ControlFile& file, Keyword keyword) {
  const KeywordFamily& family = FamilyOf(keyword);
  const std::span<const std::string> lines = family.Lines(file);
  // No line field means a list: its count decides, and a blank entry in use still counts.
  if (family.Line == nullptr) return !lines.empty();
  return !text::IsEmptyField(lines.front());
}

}  // namespace lumeck::ctlfile

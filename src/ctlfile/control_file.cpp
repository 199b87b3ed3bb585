/*
 * Answers from the keyword's family: a list is settled first, since front() needs at least one
 * line.
 */
#include "ctlfile/control_file.h"

#include "ctlfile/keywords.h"
#include "text/fixed_text.h"

namespace lumeck::ctlfile {

bool IsDefined(const ControlFile& file, Keyword keyword) {
  const KeywordFamily& family = FamilyOf(keyword);
  const std::span<const std::string> lines = family.Lines(file);
  if (family.Line == nullptr) return !lines.empty();
  return !text::IsEmptyField(lines.front());
}

}  // namespace lumeck::ctlfile

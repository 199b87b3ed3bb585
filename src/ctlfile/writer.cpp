/*
 * Turns the model into file text by walking the keyword families in table order, fitting their
 * lines to each family's width and joining what was collected.
 */
#include "ctlfile/writer.h"

#include <vector>

#include "ctlfile/keywords.h"
#include "files/dos_lines.h"
#include "text/fixed_text.h"

namespace lumeck::ctlfile {

std::string WriteControlFile(const ControlFile& file) {
  std::vector<std::string> lines;
  // Every line at its field's full width, trailing blanks included.
  for (const KeywordFamily& family : Keywords()) {
    const std::span<const std::string> in = family.Lines(file);
    switch (family.Writing) {
      case Writing::kWhenDefined:
        // An undefined family leaves the switch here and writes nothing; a defined one is written
        // like the unconditional ones.
        if (!IsDefined(file, family.Keyword)) break;
        [[fallthrough]];
      case Writing::kAlways:
      case Writing::kEachLine:
        for (const std::string& line : in) lines.push_back(text::Fit(line, family.Width));
        break;
      case Writing::kBlock:
        // With no lines inside, the opening and closing lines are left out too.
        if (in.empty()) break;
        lines.emplace_back(family.Name);
        for (const std::string& line : in) lines.push_back(text::Fit(line, family.Width));
        lines.emplace_back(family.BlockEnd);
        break;
    }
  }
  return files::JoinLines(lines);
}

}  // namespace lumeck::ctlfile

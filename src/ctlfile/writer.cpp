#include "ctlfile/writer.h"

#include <algorithm>
#include <vector>

#include "files/text_file.h"
#include "text/fixed_text.h"

namespace lumeck::ctlfile {

std::string WriteControlFile(const ControlFile& file) {
  std::vector<std::string> lines;
  // Every line at its field's full width, trailing blanks included.
  auto add = [&lines](std::string_view text, std::size_t width) {
    lines.push_back(text::Fit(text, width));
  };
  add(file.NodeLine, kNodeWidth);
  const int akas = std::clamp(file.AkaCount, 0, kMaxAkas);
  for (int i = 0; i < akas; ++i) add(file.AkaLines[i], kAkaWidth);
  if (IsDefined(file, Keyword::kPointnet)) add(file.PointnetLine, kPointnetWidth);
  const int packers = std::clamp(file.PackerCount, 0, kMaxPackers);
  if (packers > 0) {
    lines.emplace_back("PACKERS");
    for (int i = 0; i < packers; ++i) add(file.PackerLines[i], kPackerWidth);
    lines.emplace_back("ENDPACKERS");
  }
  add(file.DupPathLine, kPathWidth);
  add(file.MailPathLine, kPathWidth);
  add(file.FilesPathLine, kPathWidth);
  // The one path line left out when empty.
  if (IsDefined(file, Keyword::kOutboundPath)) add(file.OutboundPathLine, kPathWidth);
  add(file.ArchivePathLine, kPathWidth);
  add(file.QuickBbsPathLine, kPathWidth);
  return files::JoinLines(lines);
}

}  // namespace lumeck::ctlfile

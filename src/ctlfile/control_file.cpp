#include "ctlfile/control_file.h"

#include <algorithm>

#include "text/fixed_text.h"

namespace lumeck::ctlfile {

const std::array<PathKeyword, 6>& PathKeywords() {
  static const std::array<PathKeyword, 6> keywords = {{
      {Keyword::kDupPath, "DupPath", "DUPPATH", &ControlFile::DupPathLine, 5},
      {Keyword::kMailPath, "MailPath", "MAILPATH", &ControlFile::MailPathLine, 6},
      {Keyword::kFilesPath, "FilesPath", "FILESPATH", &ControlFile::FilesPathLine, 7},
      {Keyword::kOutboundPath, "OutboundPath", "OUTBOUNDPATH", &ControlFile::OutboundPathLine, 8},
      {Keyword::kArchivePath, "ArchivePath", "ARCHIVEPATH", &ControlFile::ArchivePathLine, 9},
      {Keyword::kQuickBbsPath, "QuickBBSPath", "QUICKBBSPATH", &ControlFile::QuickBbsPathLine, 10},
  }};
  return keywords;
}

const PathKeyword& PathKeywordOf(Keyword keyword) {
  for (const PathKeyword& path : PathKeywords())
    if (path.Keyword == keyword) return path;
  return PathKeywords()[0];
}

std::string AkaAddressOf(std::string_view line) {
  return text::Fit(text::TrimLeft(line.substr(std::min<std::size_t>(3, line.size()))),
                   kAkaAddressWidth);
}

bool IsDefined(const ControlFile& file, Keyword keyword) {
  switch (keyword) {
    case Keyword::kNode:
      return !text::IsEmptyField(file.NodeLine);
    case Keyword::kAka:
      return file.AkaCount != 0;
    case Keyword::kPointnet:
      return !text::IsEmptyField(file.PointnetLine);
    case Keyword::kPackers:
      return file.PackerCount != 0;
    default:
      for (const auto& path : PathKeywords())
        if (path.Keyword == keyword) return !text::IsEmptyField(file.*path.Line);
      return false;
  }
}

}  // namespace lumeck::ctlfile

#pragma once
// The open control file: every keyword held as its whole text line in a fixed-width field.
#include <array>
#include <string>
#include <string_view>

namespace lumeck::ctlfile {

constexpr std::size_t kNodeWidth = 25;
constexpr std::size_t kAkaWidth = 24;
constexpr std::size_t kPointnetWidth = 14;
constexpr std::size_t kPackerWidth = 28;
constexpr std::size_t kPathWidth = 50;
constexpr int kMaxAkas = 10;
constexpr int kMaxPackers = 60;

struct ControlFile {
  std::string FileName;  // as listed, trailing blanks removed
  int ListPosition = 0;  // position from 1 in the control-file list
  std::string NodeLine = std::string(kNodeWidth, ' ');
  std::array<std::string, kMaxAkas> AkaLines;
  int AkaCount = 0;
  std::string PointnetLine = std::string(kPointnetWidth, ' ');
  std::array<std::string, kMaxPackers> PackerLines;
  int PackerCount = 0;
  std::string DupPathLine = std::string(kPathWidth, ' ');
  std::string MailPathLine = std::string(kPathWidth, ' ');
  std::string FilesPathLine = std::string(kPathWidth, ' ');
  std::string OutboundPathLine = std::string(kPathWidth, ' ');
  std::string ArchivePathLine = std::string(kPathWidth, ' ');
  std::string QuickBbsPathLine = std::string(kPathWidth, ' ');

  ControlFile() {
    AkaLines.fill(std::string(kAkaWidth, ' '));
    PackerLines.fill(std::string(kPackerWidth, ' '));
  }
  bool operator==(const ControlFile&) const = default;
};

// The keyword families, in the order of the keyword menu (ctlfile/keywords.h tells each).
enum class Keyword {
  kNode,
  kAka,
  kPointnet,
  kPackers,
  kDupPath,
  kMailPath,
  kFilesPath,
  kOutboundPath,
  kArchivePath,
  kQuickBbsPath,
};

// The one definition of "defined", shared by the keyword menu, the writer and --get: a line
// whose first character is not a blank, a list with a line in use.
bool IsDefined(const ControlFile& file, Keyword keyword);

}  // namespace lumeck::ctlfile

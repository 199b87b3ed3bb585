#include "ctlfile/reader.h"

#include <array>
#include <utility>

#include "files/text_file.h"
#include "text/fixed_text.h"

namespace lumeck::ctlfile {

namespace {

constexpr std::string_view kNode = "NODE";
constexpr std::string_view kAka = "AKA";
constexpr std::string_view kPointnet = "POINTNET";
constexpr std::string_view kPackers = "PACKERS";
constexpr std::string_view kEndPackers = "ENDPACKERS";

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// A line belongs to a keyword by its first characters alone, compared after upper-casing.
bool BeginsWith(std::string_view line, std::string_view keyword) {
  if (line.size() < keyword.size()) return false;
  for (std::size_t i = 0; i < keyword.size(); ++i)
    if (Upper(line[i]) != keyword[i]) return false;
  return true;
}

// Only the part of the line that fits is upper-cased and copied: a huge line costs nothing more
// than the scan that found its end.
void Store(std::string& field, std::string_view line, std::size_t width) {
  field.assign(line.substr(0, width));
  for (char& c : field) c = Upper(c);
  field.resize(width, ' ');
}

}  // namespace

bool EndsPackersBlock(std::string_view line) { return BeginsWith(text::Trim(line), kEndPackers); }

void SetDefaults(ControlFile& file, std::string_view nodeAddress) {
  file.NodeLine = text::Fit("NODE " + std::string(nodeAddress), kNodeWidth);
  file.AkaLines.fill(std::string(kAkaWidth, ' '));
  file.AkaCount = 0;
  file.PointnetLine = std::string(kPointnetWidth, ' ');
  file.PackerLines.fill(std::string(kPackerWidth, ' '));
  file.PackerCount = 0;
  for (const auto& path : PathKeywords()) file.*path.Line = std::string(kPathWidth, ' ');
}

void ReadControlFile(ControlFile& file, std::string_view bytes) {
  // The path keywords' names measured once, not on every line.
  std::array<std::pair<std::string_view, std::string ControlFile::*>, 6> paths;
  for (std::size_t i = 0; i < paths.size(); ++i)
    paths[i] = {PathKeywords()[i].Name, PathKeywords()[i].Line};
  files::LineCursor lines(bytes);
  int nextAka = 0;
  int nextPacker = 0;
  std::string_view raw;
  while (lines.Next(raw)) {
    const std::string_view line = text::Trim(raw);
    if (BeginsWith(line, kNode)) {
      Store(file.NodeLine, line, kNodeWidth);
    } else if (BeginsWith(line, kAka)) {
      if (nextAka < kMaxAkas) Store(file.AkaLines[nextAka++], line, kAkaWidth);
    } else if (BeginsWith(line, kPointnet)) {
      Store(file.PointnetLine, line, kPointnetWidth);
    } else if (BeginsWith(line, kPackers)) {
      // Lines inside the block are entries whatever they hold. Once all entries are taken the
      // rest of the block is still read up to ENDPACKERS, so its surplus lines are not taken for
      // keywords; a block left open ends with the file.
      while (lines.Next(raw)) {
        const std::string_view entry = text::Trim(raw);
        if (EndsPackersBlock(entry)) break;
        if (nextPacker < kMaxPackers) Store(file.PackerLines[nextPacker++], entry, kPackerWidth);
      }
    } else {
      for (const auto& [name, field] : paths) {
        if (BeginsWith(line, name)) {
          Store(file.*field, line, kPathWidth);
          break;
        }
      }
    }
  }
  file.AkaCount = nextAka;
  // An empty first entry means no packers at all, whatever entries follow it.
  file.PackerCount = text::IsEmptyField(file.PackerLines[0]) ? 0 : nextPacker;
}

}  // namespace lumeck::ctlfile

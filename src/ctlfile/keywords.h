#pragma once
// What is known of each keyword family of a control file, in one table in the order of the keyword
// menu (which is also the order the writer writes them in). The reader, the writer, --check, the
// keyword menu, the help screens, the dialogs and the command line all read it.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "ctlfile/control_file.h"

namespace lumeck::ctlfile {

// How a family is edited: which dialog, and which rules.
enum class Shape { kNode, kAkaList, kPointnet, kPackerBlock, kPath };

// How the writer writes a family.
enum class Writing {
  kAlways,       // its line whatever it holds: blanks when it is not defined
  kWhenDefined,  // its line only when it is defined
  kEachLine,     // the lines in use, one after another
  kBlock,        // the lines in use between the name and the block's end, when there are any
};

struct KeywordFamily {
  ctlfile::Keyword Keyword;
  ctlfile::Shape Shape;
  const char* Name;          // as written in the file and compared by the reader: "QUICKBBSPATH"
  const char* MenuLabel;     // the keyword menu's label: " QuickbbsPath      - "
  const char* Title;         // the dialog's title, over its help screen too: "QuickBBSPath"
  std::size_t Width;         // the model's line field (each entry's, for a list)
  std::size_t ValueWidth;    // the dialog's typed field: an address part, a number, a line, a path
  std::string_view Allowed;  // the characters that field takes
  const char* ValueWords;    // what the field takes, in words, for a refusal
  int Maximum;               // the lines a list holds; 1 for a single line
  ctlfile::Writing Writing;
  const char* BlockEnd;            // kBlock: the line that closes the block
  std::string ControlFile::*Line;  // the line field of a single-line family; nullptr for a list
  std::span<const std::string> (*Lines)(const ControlFile&);  // the lines in use
  std::span<const std::string_view> (*HelpText)();
};

namespace family_detail {

constexpr std::size_t Length(const char* text) { return std::char_traits<char>::length(text); }

// A path takes what is left of the line after the keyword and its blank.
constexpr std::size_t PathWidth(const char* name) { return kPathWidth - Length(name) - 1; }

constexpr std::string_view kHalfCharacters = " .0123456789";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kPackerCharacters =
    "abcdefghijklmnopqrstuvwxyz"
    " 0123456789"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "/";
constexpr std::string_view kPathCharacters =
    "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:\\";
constexpr const char* kPathWords = "characters: letters, digits, ':' and '\\'";

std::span<const std::string> NodeLines(const ControlFile& file);
std::span<const std::string> AkaLines(const ControlFile& file);
std::span<const std::string> PointnetLines(const ControlFile& file);
std::span<const std::string> PackerLines(const ControlFile& file);
template <std::string ControlFile::*Line>
std::span<const std::string> PathLines(const ControlFile& file) {
  return {&(file.*Line), 1};
}

std::span<const std::string_view> NodeHelp();
std::span<const std::string_view> AkaHelp();
std::span<const std::string_view> PointnetHelp();
std::span<const std::string_view> PackersHelp();
std::span<const std::string_view> DupPathHelp();
std::span<const std::string_view> MailPathHelp();
std::span<const std::string_view> FilesPathHelp();
std::span<const std::string_view> OutboundPathHelp();
std::span<const std::string_view> ArchivePathHelp();
std::span<const std::string_view> QuickBbsPathHelp();

template <std::string ControlFile::*Line>
constexpr KeywordFamily Path(ctlfile::Keyword keyword, const char* name, const char* label,
                             const char* title, Writing writing,
                             std::span<const std::string_view> (*help)()) {
  return {keyword,
          Shape::kPath,
          name,
          label,
          title,
          kPathWidth,
          PathWidth(name),
          kPathCharacters,
          kPathWords,
          1,
          writing,
          nullptr,
          Line,
          PathLines<Line>,
          help};
}

}  // namespace family_detail

inline constexpr auto kKeywordFamilies = std::to_array<KeywordFamily>({
    {Keyword::kNode, Shape::kNode, "NODE", " Node              - ", "Node", kNodeWidth, 5,
     family_detail::kHalfCharacters, "characters: digits, blanks and full stops", 1,
     Writing::kAlways, nullptr, &ControlFile::NodeLine, family_detail::NodeLines,
     family_detail::NodeHelp},
    {Keyword::kAka, Shape::kAkaList, "AKA", " AKAs              - ", "Aka", kAkaWidth, 5,
     family_detail::kDigits, "digits", kMaxAkas, Writing::kEachLine, nullptr, nullptr,
     family_detail::AkaLines, family_detail::AkaHelp},
    {Keyword::kPointnet, Shape::kPointnet, "POINTNET", " Pointnet          - ", "PointNet",
     kPointnetWidth, 5, family_detail::kDigits, "digits", 1, Writing::kWhenDefined, nullptr,
     &ControlFile::PointnetLine, family_detail::PointnetLines, family_detail::PointnetHelp},
    {Keyword::kPackers, Shape::kPackerBlock, "PACKERS", " Packers           - ",
     "Packers/EndPackers", kPackerWidth, kPackerWidth, family_detail::kPackerCharacters,
     "characters: letters, digits, blanks and '/'", kMaxPackers, Writing::kBlock, "ENDPACKERS",
     nullptr, family_detail::PackerLines, family_detail::PackersHelp},
    family_detail::Path<&ControlFile::DupPathLine>(Keyword::kDupPath, "DUPPATH",
                                                   " DupPath           - ", "DupPath",
                                                   Writing::kAlways, family_detail::DupPathHelp),
    family_detail::Path<&ControlFile::MailPathLine>(Keyword::kMailPath, "MAILPATH",
                                                    " MailPath          - ", "MailPath",
                                                    Writing::kAlways, family_detail::MailPathHelp),
    family_detail::Path<&ControlFile::FilesPathLine>(
        Keyword::kFilesPath, "FILESPATH", " FilesPath         - ", "FilesPath", Writing::kAlways,
        family_detail::FilesPathHelp),
    // The one path line left out when empty.
    family_detail::Path<&ControlFile::OutboundPathLine>(
        Keyword::kOutboundPath, "OUTBOUNDPATH", " OutboundPath      - ", "OutboundPath",
        Writing::kWhenDefined, family_detail::OutboundPathHelp),
    family_detail::Path<&ControlFile::ArchivePathLine>(
        Keyword::kArchivePath, "ARCHIVEPATH", " ArchivePath       - ", "ArchivePath",
        Writing::kAlways, family_detail::ArchivePathHelp),
    family_detail::Path<&ControlFile::QuickBbsPathLine>(
        Keyword::kQuickBbsPath, "QUICKBBSPATH", " QuickbbsPath      - ", "QuickBBSPath",
        Writing::kAlways, family_detail::QuickBbsPathHelp),
});

namespace family_detail {

constexpr bool IndexedByKeyword() {
  for (std::size_t i = 0; i < kKeywordFamilies.size(); ++i)
    if (static_cast<std::size_t>(kKeywordFamilies[i].Keyword) != i) return false;
  return true;
}
static_assert(IndexedByKeyword(), "the table stands in the order of the Keyword values");

constexpr std::size_t FirstPath() {
  std::size_t i = 0;
  while (i < kKeywordFamilies.size() && kKeywordFamilies[i].Shape != Shape::kPath) ++i;
  return i;
}
constexpr std::size_t PathCount() {
  std::size_t n = 0;
  for (std::size_t i = FirstPath(); i < kKeywordFamilies.size(); ++i)
    if (kKeywordFamilies[i].Shape == Shape::kPath) ++n;
  return n;
}
static_assert(FirstPath() + PathCount() == kKeywordFamilies.size(),
              "the path keywords stand together at the end of the table");

}  // namespace family_detail

inline constexpr std::size_t kKeywordCount = kKeywordFamilies.size();
inline constexpr std::size_t kPathKeywordCount = family_detail::PathCount();

using PathKeyword = KeywordFamily;

constexpr const KeywordFamily& FamilyOf(Keyword keyword) {
  return kKeywordFamilies[static_cast<std::size_t>(keyword)];
}
constexpr std::span<const KeywordFamily> Keywords() { return kKeywordFamilies; }
// The directory keywords, which share one dialog.
constexpr std::span<const KeywordFamily> PathKeywords() {
  return Keywords().subspan(family_detail::FirstPath(), kPathKeywordCount);
}
constexpr const KeywordFamily& PathKeywordOf(Keyword keyword) { return FamilyOf(keyword); }

// The family's place in the keyword menu, from 1; its help screen has the same number.
constexpr int MenuNumber(Keyword keyword) { return static_cast<int>(keyword) + 1; }

// The family whose name is `name` in any case; nullptr when there is none.
const KeywordFamily* FamilyNamed(std::string_view name);

}  // namespace lumeck::ctlfile

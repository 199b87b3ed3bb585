#pragma once
// What is known of each keyword family of a control file, in one table in the order of the keyword
// menu (which is also the order the writer writes them in). The reader, the writer, --check, the
// keyword menu, the help screens, the dialogs, the edits and the command line all read it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "ctlfile/control_file.h"

namespace lumeck::ctlfile {

// How a family is edited: which dialog, and which rules.
enum class Shape {
  kNode,
  kAddressList,  // lines of zone:net/node addresses, each typed in three parts (AKA)
  kPointnet,
  kLineList,  // lines typed whole in place, fifteen to a page (PACKERS)
  kPath,
};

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
  std::string_view Name;     // as written in the file and compared by the reader: "QUICKBBSPATH"
  const char* MenuLabel;     // the keyword menu's label: " QuickbbsPath      - "
  const char* Title;         // the dialog's title, over its help screen too: "QuickBBSPath"
  std::size_t Width;         // the model's line field (each entry's, for a list)
  std::size_t ValueWidth;    // the dialog's typed field: an address part, a number, a line, a path
  std::string_view Allowed;  // the characters that field takes
  const char* ValueWords;    // what the field takes, in words, for a refusal
  int Maximum = 1;           // the lines a list holds; 1 for a single line
  ctlfile::Writing Writing;
  std::string_view BlockEnd = {};            // kBlock: the line that closes the block
  std::string ControlFile::*Line = nullptr;  // the line field of a single-line family
  std::span<const std::string> (*Lines)(const ControlFile&) = nullptr;  // the lines in use
  std::span<const std::string_view> (*HelpText)() = nullptr;
  // A list: every entry, in use or not, and the number in use (entries 1 to Count).
  std::span<std::string> (*Entries)(ControlFile&) = nullptr;
  int ControlFile::*Count = nullptr;
  const char* EntryWords = nullptr;      // one entry, in messages: "AKA line"
  const char* EntryLabel = nullptr;      // kAddressList: an entry's label before its number
  const char* DeleteQuestion = nullptr;  // the list's delete confirmation
};

namespace family_detail {

// A path takes what is left of the line after the keyword and its blank.
constexpr std::size_t PathWidth(std::string_view name) { return kPathWidth - name.size() - 1; }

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

template <std::string ControlFile::*Line>
std::span<const std::string> OneLine(const ControlFile& file) {
  return {&(file.*Line), 1};
}
template <auto Entries>
std::span<std::string> AllEntries(ControlFile& file) {
  return file.*Entries;
}
template <auto Entries, int ControlFile::*Count>
std::span<const std::string> InUse(const ControlFile& file) {
  const std::span<const std::string> all = file.*Entries;
  return all.first(static_cast<std::size_t>(std::clamp<int>(file.*Count, 0, all.size())));
}

// A family of one line, held in `Line`.
template <std::string ControlFile::*Line>
constexpr KeywordFamily Single(KeywordFamily family) {
  family.Line = Line;
  family.Lines = OneLine<Line>;
  return family;
}

// A list family, its entries held in the array `Entries` and their number in `Count`.
template <auto Entries, int ControlFile::*Count>
constexpr KeywordFamily List(KeywordFamily family) {
  family.Maximum = static_cast<int>(
      std::tuple_size_v<std::remove_reference_t<decltype(std::declval<ControlFile&>().*Entries)>>);
  family.Lines = InUse<Entries, Count>;
  family.Entries = AllEntries<Entries>;
  family.Count = Count;
  return family;
}

template <std::string ControlFile::*Line>
constexpr KeywordFamily Path(ctlfile::Keyword keyword, std::string_view name, const char* label,
                             const char* title, Writing writing,
                             std::span<const std::string_view> (*help)()) {
  return Single<Line>({.Keyword = keyword,
                       .Shape = Shape::kPath,
                       .Name = name,
                       .MenuLabel = label,
                       .Title = title,
                       .Width = kPathWidth,
                       .ValueWidth = PathWidth(name),
                       .Allowed = kPathCharacters,
                       .ValueWords = kPathWords,
                       .Writing = writing,
                       .HelpText = help});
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

}  // namespace family_detail

inline constexpr auto kKeywordFamilies = std::to_array<KeywordFamily>({
    family_detail::Single<&ControlFile::NodeLine>(
        {.Keyword = Keyword::kNode,
         .Shape = Shape::kNode,
         .Name = "NODE",
         .MenuLabel = " Node              - ",
         .Title = "Node",
         .Width = kNodeWidth,
         .ValueWidth = 5,
         .Allowed = family_detail::kHalfCharacters,
         .ValueWords = "characters: digits, blanks and full stops",
         .Writing = Writing::kAlways,
         .HelpText = family_detail::NodeHelp}),
    family_detail::List<&ControlFile::AkaLines, &ControlFile::AkaCount>(
        {.Keyword = Keyword::kAka,
         .Shape = Shape::kAddressList,
         .Name = "AKA",
         .MenuLabel = " AKAs              - ",
         .Title = "Aka",
         .Width = kAkaWidth,
         .ValueWidth = 5,
         .Allowed = family_detail::kDigits,
         .ValueWords = "digits",
         .Writing = Writing::kEachLine,
         .HelpText = family_detail::AkaHelp,
         .EntryWords = "AKA line",
         .EntryLabel = " Aka ",
         .DeleteQuestion = " Delete this Aka? "}),
    family_detail::Single<&ControlFile::PointnetLine>({.Keyword = Keyword::kPointnet,
                                                       .Shape = Shape::kPointnet,
                                                       .Name = "POINTNET",
                                                       .MenuLabel = " Pointnet          - ",
                                                       .Title = "PointNet",
                                                       .Width = kPointnetWidth,
                                                       .ValueWidth = 5,
                                                       .Allowed = family_detail::kDigits,
                                                       .ValueWords = "digits",
                                                       .Writing = Writing::kWhenDefined,
                                                       .HelpText = family_detail::PointnetHelp}),
    family_detail::List<&ControlFile::PackerLines, &ControlFile::PackerCount>(
        {.Keyword = Keyword::kPackers,
         .Shape = Shape::kLineList,
         .Name = "PACKERS",
         .MenuLabel = " Packers           - ",
         .Title = "Packers/EndPackers",
         .Width = kPackerWidth,
         .ValueWidth = kPackerWidth,
         .Allowed = family_detail::kPackerCharacters,
         .ValueWords = "characters: letters, digits, blanks and '/'",
         .Writing = Writing::kBlock,
         .BlockEnd = "ENDPACKERS",
         .HelpText = family_detail::PackersHelp,
         .EntryWords = "packer line",
         .DeleteQuestion = " Delete this? "}),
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

constexpr bool EveryListStored() {
  for (const KeywordFamily& family : kKeywordFamilies) {
    const bool list = family.Line == nullptr;
    if (list != (family.Count != nullptr && family.EntryWords != nullptr)) return false;
    if (list == (family.Writing == Writing::kAlways || family.Writing == Writing::kWhenDefined))
      return false;
    if ((family.Writing == Writing::kBlock) == family.BlockEnd.empty()) return false;
    if (family.Shape == Shape::kAddressList && family.EntryLabel == nullptr) return false;
  }
  return true;
}
static_assert(EveryListStored(), "a list family names its storage, a single one its line");

}  // namespace family_detail

inline constexpr std::size_t kKeywordCount = kKeywordFamilies.size();

constexpr const KeywordFamily& FamilyOf(Keyword keyword) {
  return kKeywordFamilies[static_cast<std::size_t>(keyword)];
}
constexpr std::span<const KeywordFamily> Keywords() { return kKeywordFamilies; }

// The family's place in the keyword menu, from 1; its help screen has the same number.
constexpr int MenuNumber(Keyword keyword) { return static_cast<int>(keyword) + 1; }

// The family whose name is `name` in any case; nullptr when there is none.
const KeywordFamily* FamilyNamed(std::string_view name);

}  // namespace lumeck::ctlfile

/*
 * Turns typed values into the fixed-width keyword lines of a ControlFile and reads them back for
 * display. Widths, allowed characters and list limits come from the KeywordFamily entries, so
 * field rules and line builders work from the same figures. The lists are arrays with a separate
 * count: adding raises the count before storing, deleting closes up before lowering it. Entry
 * numbers run from 1, array indexes from 0.
 */
#include "edits/keyword_edits.h"

#include <algorithm>
#include <cstring>

#include "ctlfile/reader.h"
#include "registry/node_address.h"
#include "text/field_list.h"
#include "text/fixed_text.h"

namespace lumeck::edits {

namespace {

using ctlfile::ControlFile;
using ctlfile::FamilyOf;
using ctlfile::Keyword;
using ctlfile::KeywordFamily;

constexpr const KeywordFamily& kNode = FamilyOf(Keyword::kNode);
constexpr const KeywordFamily& kAka = FamilyOf(Keyword::kAka);
constexpr const KeywordFamily& kPointnet = FamilyOf(Keyword::kPointnet);
constexpr const KeywordFamily& kPackers = FamilyOf(Keyword::kPackers);

static_assert(FamilyOf(Keyword::kNode).ValueWidth == registry::kHalfWidth,
              "the node dialogs type the halves of node.cue's address");

constexpr std::size_t kShortestAddress = 5;  // one digit each of zone, net and node: 1:1/1

// The keyword and the blank after it.
std::string Prefix(const KeywordFamily& family) { return std::string(family.Name) + " "; }

FieldRule RuleOf(const KeywordFamily& family, std::string_view what) {
  return {family.Allowed, family.ValueWidth, what, family.ValueWords};
}

}  // namespace

bool FitsWhenRebuilt(std::string_view prefix, std::string_view value, std::size_t width) {
  return prefix.size() + text::TrimRight(value).size() <= width;
}

FieldRule NodeHalfRule() { return RuleOf(kNode, "a net or node number"); }

std::string NodeAddressOf(const ControlFile& file) {
  const std::string& line = file.NodeLine;
  const std::size_t skip = std::strlen(kNode.Name);
  const std::string_view rest = line.size() > skip ? std::string_view(line).substr(skip) : "";
  const std::string_view address = text::TrimLeft(rest);
  // A longer address is kept whole so that nothing the file holds is lost here.
  return text::Fit(address, std::max(registry::kNodeAddressWidth, text::TrimRight(address).size()));
}

std::string NodeLineFor(std::string_view address) {
  return text::Fit(Prefix(kNode) + std::string(address), kNode.Width);
}

bool SplitNodeText(std::string_view text, std::string& net, std::string& node) {
  const registry::SlashSplit split = registry::SplitAtSlash(text);
  // On false, net and node keep what the caller had in them.
  if (!split.HasSlash) return false;
  net = split.Net;
  node = split.Node;
  return true;
}

std::string SetNode(ControlFile& file, std::string_view net, std::string_view node) {
  std::string address = registry::JoinNodeAddress(net, node);
  file.NodeLine = NodeLineFor(address);
  return address;
}

FieldRule AkaPartRule() { return RuleOf(kAka, "a zone, net or node number"); }

// The slash is looked for only after the colon. "2:280/15" has its colon at 1, so the rest is
// "280/15" and the parts become "    2", "  280" and "   15". Without a colon the zone is blank
// and the search starts at the beginning; without a slash the whole rest is the net and the node
// is blank.
AkaParts SplitAkaAddress(std::string_view text) {
  const std::size_t width = kAka.ValueWidth;
  AkaParts parts;
  std::size_t scan = 0;
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    parts[0] = text::RightJustify(text.substr(0, colon), width);
    scan = colon + 1;
  } else {
    parts[0] = std::string(width, ' ');
  }
  const std::string_view rest = text.substr(scan);
  const std::size_t slash = rest.find('/');
  parts[1] = text::RightJustify(rest.substr(0, slash), width);
  parts[2] = text::RightJustify(
      slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1), width);
  return parts;
}

std::string JoinAkaParts(const AkaParts& parts) {
  for (const std::string& part : parts)
    if (text::IsAllBlanks(part)) return "";
  return std::string(text::Trim(parts[0])) + ":" + std::string(text::Trim(parts[1])) + "/" +
         std::string(text::Trim(parts[2]));
}

// The keyword is cut off by its length and not compared. "AKA 2:280/15 2:280/16" gives 2:280/15 as
// First and 2:280/16 as Others; blanks between further addresses stay as they are.
AkaLineAddresses SplitAkaLine(std::string_view line) {
  const std::size_t keywordLength = std::strlen(kAka.Name);
  const std::string_view text =
      text::Trim(line.size() > keywordLength ? line.substr(keywordLength) : std::string_view{});
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return {std::string(text), ""};
  return {std::string(text.substr(0, blank)), std::string(text::TrimLeft(text.substr(blank)))};
}

std::string BuildAkaLine(std::string_view address, std::string_view others) {
  const std::string head = Prefix(kAka) + std::string(address);
  std::string kept(others);
  // Beside others this long not even the shortest address fits, so Done could never be
  // accepted: keep the whole addresses that fit, dropping from the end.
  const std::size_t room = kAka.Width - Prefix(kAka).size() - kShortestAddress - 1;
  // Only others longer than room may lose addresses. The loop then measures with the real address,
  // so a long one can cost more of them. Others within room stay whole, and an address too long
  // beside them gives the empty result below.
  if (kept.size() > room)
    while (!kept.empty() && head.size() + 1 + kept.size() > kAka.Width) {
      const std::size_t blank = kept.find_last_of(' ');
      kept = blank == std::string::npos ? "" : std::string(text::TrimRight(kept.substr(0, blank)));
    }
  const std::string line = kept.empty() ? head : head + " " + kept;
  if (line.size() > kAka.Width) return "";
  return text::Fit(line, kAka.Width);
}

bool CanAddAka(const ControlFile& file) { return file.AkaCount < kAka.Maximum; }

// The address is taken from the line just stored, so the two arrays agree at this entry. The
// caller keeps entry within 1 to AkaCount.
void StoreAka(ControlFile& file, int entry, const std::string& line) {
  file.AkaLines[entry - 1] = line;
  file.AkaAddresses[entry - 1] = ctlfile::AkaAddressOf(line);
}

bool AddAka(ControlFile& file, std::string_view address) {
  if (!CanAddAka(file)) return false;
  ++file.AkaCount;
  StoreAka(file, file.AkaCount, BuildAkaLine(address, ""));
  return true;
}

// Closing up only one of the arrays would pair lines with the wrong addresses.
void DeleteAka(ControlFile& file, int entry) {
  text::CloseUp(file.AkaLines, file.AkaCount, entry, kAka.Width);
  text::CloseUp(file.AkaAddresses, file.AkaCount, entry, ctlfile::kAkaAddressWidth);
  --file.AkaCount;
}

// The comparison is exact: 2:280/15 does not find a line that starts with 02:280/15.
int FindAka(const ControlFile& file, std::string_view address) {
  for (int i = 0; i < file.AkaCount; ++i)
    if (SplitAkaLine(file.AkaLines[i]).First == address) return i + 1;
  return 0;
}

FieldRule PointnetRule() { return RuleOf(kPointnet, "a pointnet number"); }

// The number is counted back from the end of the line, so the line must have its full width. In
// the 14 characters "POINTNET 123  " the last six are " 123  ", shown as "123  ". A line shorter
// than those six is taken whole.
std::string PointnetValue(std::string_view line) {
  // The blank after the keyword and the five places of the number.
  const std::size_t tail = kPointnet.ValueWidth + 1;
  if (text::IsEmptyField(line)) return std::string(kPointnet.ValueWidth, ' ');
  return std::string(text::TrimLeft(line.substr(line.size() > tail ? line.size() - tail : 0)));
}

std::string PointnetLineFor(std::string_view number) {
  return text::Fit(Prefix(kPointnet) + std::string(number), kPointnet.Width);
}

// A first blank means the line was empty, and an empty value means the keyword stands without a
// number; both leave the line alone. "POINTNET123456" shows six digits, which would need 15 places
// with "POINTNET " before them, so in a field of 14 it stays as written.
std::string PointnetOk(const std::string& line) {
  const std::string value = PointnetValue(line);
  if (!value.empty() && value[0] != ' ' &&
      FitsWhenRebuilt(Prefix(kPointnet), value, kPointnet.Width))
    return PointnetLineFor(value);
  return line;
}

FieldRule PackerLineRule() { return RuleOf(kPackers, "a packer line"); }

bool RefusedPackerLine(std::string_view line) { return ctlfile::EndsPackersBlock(line); }

bool CanAddPacker(const ControlFile& file) { return file.PackerCount < kPackers.Maximum; }

void StorePacker(ControlFile& file, int entry, std::string_view line) {
  file.PackerLines[entry - 1] = text::Fit(line, kPackers.Width);
}

// RefusedPackerLine is not asked here, so a caller must ask it before storing a line.
bool AddPacker(ControlFile& file, std::string_view line) {
  if (!CanAddPacker(file)) return false;
  ++file.PackerCount;
  StorePacker(file, file.PackerCount, line);
  return true;
}

void DeletePacker(ControlFile& file, int entry) {
  text::CloseUp(file.PackerLines, file.PackerCount, entry, kPackers.Width);
  --file.PackerCount;
}

int FindPacker(const ControlFile& file, std::string_view line) {
  const std::string wanted = text::UpperAscii(text::TrimRight(line));
  for (int i = 0; i < file.PackerCount; ++i)
    if (text::UpperAscii(text::TrimRight(file.PackerLines[i])) == wanted) return i + 1;
  return 0;
}

FieldRule PathRule(std::size_t keywordLength) {
  const KeywordFamily& path = ctlfile::PathKeywords().front();
  // What the keyword and its blank leave of the line: a keyword of 7 characters leaves Width - 8.
  // The first path keyword supplies width and characters for whichever one is edited.
  return {path.Allowed, path.Width - keywordLength - 1, "a path", path.ValueWords};
}

// With a keyword of 3, "KEY C:\A" gives "KEY " and "C:\A", while "KEYC:\A" gives "KEY" and the
// same path. Padding the line first makes field[k] readable on a short line and leaves trailing
// blanks on the path. An empty line gives k + 1 blanks and a blank path.
PathParts PathOnEntry(std::string_view line, std::size_t keywordLength) {
  const std::size_t k = keywordLength;
  const std::string field = text::Fit(line, ctlfile::kPathWidth);
  const bool defined = !text::IsEmptyField(field);
  // The prefix is the keyword and its blank. A hand-written line with no blank after the
  // keyword keeps the keyword alone, so that Abort does not repeat the path's first character.
  std::string prefix = field.substr(0, defined && field[k] != ' ' ? k : k + 1);
  std::string shown = defined ? std::string(text::TrimLeft(std::string_view(field).substr(k)))
                              : std::string(PathRule(k).Width, ' ');
  return {std::move(prefix), std::move(shown)};
}

PathParts PathOk(std::string_view name, const PathParts& onEntry, const std::string& shown) {
  const std::string prefix = std::string(name) + " ";
  if (!FitsWhenRebuilt(prefix, shown, ctlfile::kPathWidth)) return onEntry;
  return {prefix, shown};
}

std::string PathLineFor(std::string_view prefix, std::string_view path) {
  return text::Fit(std::string(prefix) + text::UpperAscii(path), ctlfile::kPathWidth);
}

void SetPath(ControlFile& file, const KeywordFamily& family, std::string_view path) {
  file.*family.Line = PathLineFor(Prefix(family), path);
}

std::vector<std::string> ValuesOf(const ControlFile& file, const KeywordFamily& family) {
  // No element means not defined; a defined NODE with a blank address gives one empty string
  // instead.
  if (!ctlfile::IsDefined(file, family.Keyword)) return {};
  std::vector<std::string> values;
  switch (family.Shape) {
    case ctlfile::Shape::kNode: {
      const std::string address = NodeAddressOf(file);
      if (text::IsAllBlanks(address)) return {""};
      const registry::NodeHalves halves = registry::SplitNodeAddress(address);
      values.emplace_back(
          text::TrimRight(registry::JoinNodeAddress(halves.NetPart, halves.NodePart)));
      break;
    }
    case ctlfile::Shape::kAkaList:
      // substr throws when its start lies past the end, so each line listed must be at least as
      // long as the keyword.
      for (const std::string& line : family.Lines(file))
        values.emplace_back(text::Trim(std::string_view(line).substr(std::strlen(family.Name))));
      break;
    case ctlfile::Shape::kPointnet:
      values.emplace_back(text::Trim(PointnetValue(file.PointnetLine)));
      break;
    case ctlfile::Shape::kPackerBlock:
      for (const std::string& line : family.Lines(file)) values.emplace_back(text::TrimRight(line));
      break;
    case ctlfile::Shape::kPath:
      values.emplace_back(
          text::TrimRight(PathOnEntry(file.*family.Line, std::strlen(family.Name)).Path));
      break;
  }
  return values;
}

}  // namespace lumeck::edits

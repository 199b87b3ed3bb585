/*
 * Converts between the fixed-width keyword lines of the model and the values people type or read.
 * Storing rebuilds a line as keyword, one blank and value and fits it to its field; reading cuts
 * the keyword off and trims. The list functions number entries from 1 and work on the count the
 * family points to. The setters store what they are given, and the FieldRule functions only
 * describe what a field takes, so checking a value comes before storing it.
 */
#include "edits/keyword_edits.h"

#include <algorithm>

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
constexpr const KeywordFamily& kPointnet = FamilyOf(Keyword::kPointnet);

static_assert(FamilyOf(Keyword::kNode).ValueWidth == registry::kHalfWidth,
              "the node dialogs type the halves of node.cue's address");

constexpr std::size_t kShortestAddress = 5;  // one digit each of zone, net and node: 1:1/1

// The keyword and the blank after it.
std::string Prefix(const KeywordFamily& family) { return std::string(family.Name) + " "; }

// `Allowed` and `Words` are views, so the family's texts have to outlive the rule.
FieldRule RuleOf(const KeywordFamily& family, std::string what) {
  return {family.Allowed, family.ValueWidth, std::move(what), family.ValueWords};
}

}  // namespace

std::string WithArticle(std::string_view words) {
  // The test for empty comes first because words[0] is read next; an empty text gets "a ".
  const bool vowel =
      !words.empty() && std::string_view("AEIOUaeiou").find(words[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(words);
}

// A line no longer than the keyword gives an empty view. The result points into `line`, so it is
// good only as long as the caller's text is.
std::string_view AfterKeyword(const KeywordFamily& family, std::string_view line) {
  return line.size() > family.Name.size() ? line.substr(family.Name.size()) : std::string_view{};
}

// The prefix brings its own blank: "POINTNET " is 9 characters, so a five-digit number needs a
// width of at least 14.
bool FitsWhenRebuilt(std::string_view prefix, std::string_view value, std::size_t width) {
  return prefix.size() + text::TrimRight(value).size() <= width;
}

FieldRule NodeHalfRule() { return RuleOf(kNode, "a net or node number"); }

std::string NodeAddressOf(const ControlFile& file) {
  const std::string_view address = text::TrimLeft(AfterKeyword(kNode, file.NodeLine));
  // A longer address is kept whole so that nothing the file holds is lost here.
  return text::Fit(address, std::max(registry::kNodeAddressWidth, text::TrimRight(address).size()));
}

std::string NodeLineFor(std::string_view address) {
  return text::Fit(Prefix(kNode) + std::string(address), kNode.Width);
}

// Without a slash `net` and `node` keep what they held, so look at the result before using them.
bool SplitNodeText(std::string_view text, std::string& net, std::string& node) {
  const registry::SlashSplit split = registry::SplitAtSlash(text);
  if (!split.HasSlash) return false;
  net = split.Net;
  node = split.Node;
  return true;
}

// The address comes back as joined, before NodeLineFor cuts or pads the line to its width.
std::string SetNode(ControlFile& file, std::string_view net, std::string_view node) {
  std::string address = registry::JoinNodeAddress(net, node);
  file.NodeLine = NodeLineFor(address);
  return address;
}

bool CanAdd(const ControlFile& file, const KeywordFamily& list) {
  return file.*list.Count < list.Maximum;
}

int AddEntry(ControlFile& file, const KeywordFamily& list, std::string_view line) {
  if (!CanAdd(file, list)) return 0;
  // The count goes up first because the new count is the new entry's number: with 2 entries in
  // use, the line goes to entry 3.
  const int entry = ++(file.*list.Count);
  StoreEntry(file, list, entry, line);
  return entry;
}

// Entries count from 1 and the storage from 0, so entry 1 is element 0. `entry` is used as given
// and has to lie within the list.
void StoreEntry(ControlFile& file, const KeywordFamily& list, int entry, std::string_view line) {
  list.Entries(file)[static_cast<std::size_t>(entry - 1)] = text::Fit(line, list.Width);
}

void DeleteEntry(ControlFile& file, const KeywordFamily& list, int entry) {
  int& count = file.*list.Count;
  // CloseUp gets the count that still includes the entry being removed, so the count drops only
  // afterwards.
  text::CloseUp(list.Entries(file), count, entry, list.Width);
  --count;
}

int FindEntry(const ControlFile& file, const KeywordFamily& list, std::string_view value) {
  const std::span<const std::string> lines = list.Lines(file);
  const std::string wanted = text::UpperAscii(text::TrimRight(value));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An address list compares only the first address of each line, and with `value` exactly as
    // given: blanks around it prevent a match. The trimmed, upper-case form in `wanted` serves the
    // lists of lines.
    const bool found = list.Shape == ctlfile::Shape::kAddressList
                           ? SplitAddresses(AfterKeyword(list, lines[i])).First == value
                           : text::UpperAscii(text::TrimRight(lines[i])) == wanted;
    if (found) return static_cast<int>(i) + 1;
  }
  return 0;
}

// A family that is not written as a block has no end line to run into, so nothing is refused for
// it here.
bool RefusedEntry(const KeywordFamily& list, std::string_view line) {
  return list.Writing == ctlfile::Writing::kBlock && ctlfile::EndsBlock(list, line);
}

FieldRule AddressPartRule(const KeywordFamily& list) {
  return RuleOf(list, "a zone, net or node number");
}

AddressSplit SplitAddress(std::string_view text) {
  AddressSplit split;
  const std::size_t colon = text.find(':');
  const std::string_view rest = colon == std::string_view::npos ? text : text.substr(colon + 1);
  // The slash is looked for only after the colon. "2:280/5" gives 2, 280 and 5; "1/2:3" gives zone
  // "1/2", net "3" and no node, and is not Whole.
  const std::size_t slash = rest.find('/');
  if (colon != std::string_view::npos) split.Parts[0] = text.substr(0, colon);
  // With no slash, `slash` is npos and the net takes all of the rest.
  split.Parts[1] = rest.substr(0, slash);
  if (slash != std::string_view::npos) split.Parts[2] = rest.substr(slash + 1);
  split.Whole = colon != std::string_view::npos && slash != std::string_view::npos;
  return split;
}

AddressParts AddressFields(std::string_view text, std::size_t width) {
  AddressParts parts = SplitAddress(text).Parts;
  for (std::string& part : parts) part = text::RightJustify(part, width);
  return parts;
}

std::string JoinAddressParts(const AddressParts& parts) {
  for (const std::string& part : parts)
    if (text::IsAllBlanks(part)) return "";
  return std::string(text::Trim(parts[0])) + ":" + std::string(text::Trim(parts[1])) + "/" +
         std::string(text::Trim(parts[2]));
}

// There is at least one element, since even an empty value gives one empty address; SplitAddresses
// relies on that when it calls front(). "1:1/1", two blanks and "1:1/2" give three elements, the
// middle one empty. The views point into the caller's text.
std::vector<std::string_view> AddressesOf(std::string_view value) {
  std::vector<std::string_view> addresses;
  for (std::size_t blank = value.find(' '); blank != std::string_view::npos;
       blank = value.find(' ')) {
    addresses.push_back(value.substr(0, blank));
    value.remove_prefix(blank + 1);
  }
  addresses.push_back(value);
  return addresses;
}

LineAddresses SplitAddresses(std::string_view value) {
  // Trimmed first, because a leading blank would otherwise make the first address an empty one.
  value = text::Trim(value);
  const std::string_view first = AddressesOf(value).front();
  // `first` begins where `value` does, so its length is also where the other addresses start.
  return {std::string(first), std::string(text::TrimLeft(value.substr(first.size())))};
}

std::string BuildAddressLine(const KeywordFamily& list, std::string_view address,
                             std::string_view others) {
  const std::string head = Prefix(list) + std::string(address);
  std::string kept(others);
  // Beside others this long not even the shortest address fits, so Done could never be
  // accepted: keep the whole addresses that fit, dropping from the end.
  const std::size_t room = list.Width - Prefix(list).size() - kShortestAddress - 1;
  // Others that leave room for the shortest address are not shortened, even when the given address
  // is too long beside them; that line is refused below. For AKA the room is the width less 10: 4
  // for the keyword and its blank, 5 for the address, 1 for the blank between.
  if (kept.size() > room)
    while (!kept.empty() && head.size() + 1 + kept.size() > list.Width) {
      // Each pass drops the last address and the blanks before it. When no blank is left, the one
      // remaining address goes too, which ends the loop.
      const std::size_t blank = kept.find_last_of(' ');
      kept = blank == std::string::npos ? "" : std::string(text::TrimRight(kept.substr(0, blank)));
    }
  const std::string line = kept.empty() ? head : head + " " + kept;
  // Tested before Fit, which would cut the last address short instead of refusing the line.
  if (line.size() > list.Width) return "";
  return text::Fit(line, list.Width);
}

FieldRule PointnetRule() { return RuleOf(kPointnet, "a pointnet number"); }

std::string PointnetValue(std::string_view line) {
  // The blank after the keyword and the five places of the number.
  const std::size_t tail = kPointnet.ValueWidth + 1;
  if (text::IsEmptyField(line)) return std::string(kPointnet.ValueWidth, ' ');
  // Counted from the end of the line, not from the keyword, so the line should have its full
  // width. In the 14 characters "POINTNET   123" the last 6 are taken and trimmed to "123".
  return std::string(text::TrimLeft(line.substr(line.size() > tail ? line.size() - tail : 0)));
}

std::string PointnetLineFor(std::string_view number) {
  return text::Fit(Prefix(kPointnet) + std::string(number), kPointnet.Width);
}

std::string PointnetOk(const std::string& line) {
  const std::string value = PointnetValue(line);
  // PointnetValue gives five blanks for an empty line and an empty string when the tail is blank.
  // Either way there is no number to rebuild from, and the line stays as it was.
  if (!value.empty() && value[0] != ' ' &&
      FitsWhenRebuilt(Prefix(kPointnet), value, kPointnet.Width))
    return PointnetLineFor(value);
  return line;
}

FieldRule LineRule(const KeywordFamily& list) { return RuleOf(list, WithArticle(list.EntryWords)); }

FieldRule PathRule(const KeywordFamily& path) { return RuleOf(path, "a path"); }

PathParts PathOnEntry(const KeywordFamily& path, std::string_view line) {
  const std::size_t k = path.Name.size();
  // Padded to full width first, so that field[k] can be read however short `line` is.
  const std::string field = text::Fit(line, path.Width);
  const bool defined = !text::IsEmptyField(field);
  // The prefix is the keyword and its blank. A hand-written line with no blank after the
  // keyword keeps the keyword alone, so that Abort does not repeat the path's first character.
  std::string prefix = field.substr(0, defined && field[k] != ' ' ? k : k + 1);
  // Cut at the end of the keyword, not of the prefix, so the path comes out whole with or without
  // a blank before it. Its trailing padding stays.
  std::string shown = defined ? std::string(text::TrimLeft(std::string_view(field).substr(k)))
                              : std::string(path.ValueWidth, ' ');
  return {std::move(prefix), std::move(shown)};
}

PathParts PathOk(const KeywordFamily& path, const PathParts& onEntry, const std::string& shown) {
  const std::string prefix = Prefix(path);
  if (!FitsWhenRebuilt(prefix, shown, path.Width)) return onEntry;
  return {prefix, shown};
}

// Only the path changes case; the prefix goes back as it was handed in.
std::string PathLineFor(const PathParts& parts) {
  return text::Fit(parts.Prefix + text::UpperAscii(parts.Path), ctlfile::kPathWidth);
}

// PathLineFor cuts a path that is too long, so its length has to be checked against PathRule
// beforehand.
void SetPath(ControlFile& file, const KeywordFamily& family, std::string_view path) {
  file.*family.Line = PathLineFor({Prefix(family), std::string(path)});
}

std::vector<std::string> ValuesOf(const ControlFile& file, const KeywordFamily& family) {
  if (!ctlfile::IsDefined(file, family.Keyword)) return {};
  std::vector<std::string> values;
  switch (family.Shape) {
    case ctlfile::Shape::kNode: {
      const std::string address = NodeAddressOf(file);
      // One empty value says that NODE is defined but holds no address; an undefined keyword gives
      // no values at all.
      if (text::IsAllBlanks(address)) return {""};
      const registry::NodeHalves halves = registry::SplitNodeAddress(address);
      // Joined again by the function SetNode uses, so the value has the form in which SetNode
      // stores it.
      values.emplace_back(
          text::TrimRight(registry::JoinNodeAddress(halves.NetPart, halves.NodePart)));
      break;
    }
    case ctlfile::Shape::kAddressList:
      // One value for each line, however many addresses it holds.
      for (const std::string& line : family.Lines(file))
        values.emplace_back(text::Trim(AfterKeyword(family, line)));
      break;
    case ctlfile::Shape::kPointnet:
      values.emplace_back(text::Trim(PointnetValue(file.PointnetLine)));
      break;
    case ctlfile::Shape::kLineList:
      // Leading blanks belong to a line typed whole and stay; only the padding goes.
      for (const std::string& line : family.Lines(file)) values.emplace_back(text::TrimRight(line));
      break;
    case ctlfile::Shape::kPath:
      values.emplace_back(text::TrimRight(PathOnEntry(family, file.*family.Line).Path));
      break;
  }
  return values;
}

}  // namespace lumeck::edits

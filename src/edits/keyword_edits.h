#pragma once
// The edits of a control file's keywords, as pure functions on the model: what each dialog's
// field takes, how a value is stored, how many lines a list holds, how a list closes up. The
// dialogs collect keys and call them; the command line calls the same functions.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ctlfile/control_file.h"
#include "ctlfile/keywords.h"
#include "edits/field_rule.h"

namespace lumeck::edits {

// "an" before a vowel, as the words are read out letter by letter: "an AKA line".
std::string WithArticle(std::string_view words);

// What a line of `family` holds after its keyword, as it stands.
std::string_view AfterKeyword(const ctlfile::KeywordFamily& family, std::string_view line);

// A rebuilt line is the keyword and one blank, then the value without its trailing blanks. A
// hand-written line with no blank after its keyword can hold a value that has no room in the
// rebuilt line: false then, and the line is better left as it was than cut.
bool FitsWhenRebuilt(std::string_view prefix, std::string_view value, std::size_t width);

// NODE. A half of the address, net or node, as the node dialogs type it (the Setup's too).
FieldRule NodeHalfRule();
// The address a control file's NODE line holds: the text after the keyword, leading blanks
// removed, padded to 11; a longer one is kept whole.
std::string NodeAddressOf(const ctlfile::ControlFile& file);
// "NODE " and the address, in the line's field.
std::string NodeLineFor(std::string_view address);
// The text of a NET/NODE value split at its first "/"; false when it has none.
bool SplitNodeText(std::string_view text, std::string& net, std::string& node);
// Both halves set as the Node dialog sets them; returns the joined address.
std::string SetNode(ctlfile::ControlFile& file, std::string_view net, std::string_view node);

// The lists (AKA, PACKERS): entries count from 1 and are in use up to the family's count.
bool CanAdd(const ctlfile::ControlFile& file, const ctlfile::KeywordFamily& list);
// A new last entry holding `line`, cut or padded to the entry's width; returns its number, or 0
// when the list is full.
int AddEntry(ctlfile::ControlFile& file, const ctlfile::KeywordFamily& list, std::string_view line);
// Entry `entry` holds `line`, cut or padded to the entry's width.
void StoreEntry(ctlfile::ControlFile& file, const ctlfile::KeywordFamily& list, int entry,
                std::string_view line);
// Removes entry `entry`: the entries after it move up by one.
void DeleteEntry(ctlfile::ControlFile& file, const ctlfile::KeywordFamily& list, int entry);
// The first entry that holds `value`: for an address list the entry whose first address it is,
// for a list of lines the entry that reads it once trailing blanks are removed on both, in any
// case. 0 when there is none.
int FindEntry(const ctlfile::ControlFile& file, const ctlfile::KeywordFamily& list,
              std::string_view value);
// A line the list refuses whole: in a block, one that would end the block when the file is read
// again (and lose every line after it).
bool RefusedEntry(const ctlfile::KeywordFamily& list, std::string_view line);

// An address list (AKA). Zone, net and node of one address.
using AddressParts = std::array<std::string, 3>;
FieldRule AddressPartRule(const ctlfile::KeywordFamily& list);
// zone ":" net "/" node split into its parts as they stand: without a colon the zone is empty,
// without a slash after it the node.
struct AddressSplit {
  AddressParts Parts;
  bool Whole = false;  // the colon and a slash after it are both there
};
AddressSplit SplitAddress(std::string_view text);
// The parts as the address dialog's fields show them: each trimmed and right-justified in
// `width` characters, a missing one blanks. A longer part is kept whole.
AddressParts AddressFields(std::string_view text, std::size_t width);
// zone ":" net "/" node from the parts, each trimmed; empty while a part is blank.
std::string JoinAddressParts(const AddressParts& parts);
// The addresses of a line's value in order, as the blanks cut them: an empty one stands where
// blanks stand two in a row, or before or after the addresses.
std::vector<std::string_view> AddressesOf(std::string_view value);
// A line's value (the text after its keyword): its first address, and the addresses after it as
// they stand on the line.
struct LineAddresses {
  std::string First;
  std::string Others;  // trimmed; empty when the line holds one address
};
LineAddresses SplitAddresses(std::string_view value);
// The line holding `address` followed by `others`, or an empty string when it would not fit in
// the line's field. Others so long that no address could fit beside them lose their last
// addresses instead, as many as it takes.
std::string BuildAddressLine(const ctlfile::KeywordFamily& list, std::string_view address,
                             std::string_view others);

// POINTNET.
FieldRule PointnetRule();
// The number as shown: empty (five blanks) when the line is empty, otherwise the blank after
// the keyword and the five places of the number, leading blanks removed.
std::string PointnetValue(std::string_view line);
// "POINTNET " and the number, in the line's field.
std::string PointnetLineFor(std::string_view number);
// What Ok makes of the line: rebuilt from the number shown, when there is one that fits.
std::string PointnetOk(const std::string& line);

// A list of lines typed whole (PACKERS): a line as the list's field takes it, named as the list
// names its entries.
FieldRule LineRule(const ctlfile::KeywordFamily& list);

// The directory keywords. A path as the path dialog types it for `path`.
FieldRule PathRule(const ctlfile::KeywordFamily& path);
// The path dialog's two results, and what it starts from.
struct PathParts {
  std::string Prefix;  // the keyword and its blank, or blanks while it is not defined
  std::string Path;
};
// What the path dialog starts from: the line's prefix and the path it shows.
PathParts PathOnEntry(const ctlfile::KeywordFamily& path, std::string_view line);
// What Ok makes of the path shown: the keyword and one blank before it, or, when the path has
// no room in that line, the line as it was on entry.
PathParts PathOk(const ctlfile::KeywordFamily& path, const PathParts& onEntry,
                 const std::string& shown);
// The prefix and the path in upper case, in the line's field.
std::string PathLineFor(const PathParts& parts);
// The keyword's line holding `path`, as Edit and Ok leave it.
void SetPath(ctlfile::ControlFile& file, const ctlfile::KeywordFamily& family,
             std::string_view path);

// A family's value as the dialogs show it, one line each: NODE net "/" node, POINTNET the
// number, AKA the text after the keyword of each line, PACKERS each line, a path its path; no
// padding. Empty when the keyword is not defined.
std::vector<std::string> ValuesOf(const ctlfile::ControlFile& file,
                                  const ctlfile::KeywordFamily& family);

}  // namespace lumeck::edits

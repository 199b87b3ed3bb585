#pragma once
// What a keyword's value must be, by its dialog's fields: the one rule that refuses a value the
// command line is given and that names a value a control file already holds.
#include <string>
#include <string_view>
#include <vector>

#include "ctlfile/keywords.h"
#include "edits/keyword_edits.h"

namespace lumeck::edits {

// Whether the widths of the fields count. A file's line cut to its field is already told as a
// loss, so a file's values are checked for their form and characters alone.
enum class Lengths { kChecked, kIgnored };

// The rule NET/NODE breaks as both halves of a node dialog; empty when it is taken. `form` is
// what a value without the slash is told.
std::string RefusalOfNodeAddress(std::string_view value, std::string_view form,
                                 Lengths lengths = Lengths::kChecked);

// The rule a value of `family` breaks: a NODE address, an AKA address, a pointnet number, a
// packer line, a path. Empty when it is taken, and for an empty value (told by the caller).
std::string RefusalOfValue(const ctlfile::KeywordFamily& family, std::string_view value,
                           Lengths lengths = Lengths::kChecked);

// The rules the value of a file's line breaks, the text after its keyword: each address of an
// AKA line on its own. Nothing for a line that holds no value.
std::vector<std::string> RefusalsOfLineValue(const ctlfile::KeywordFamily& family,
                                             std::string_view value);

// The value of an address list's line as a file holds it, in the form an add takes it back:
// its addresses one blank apart.
std::string AddressLineToAdd(std::string_view value);

// A line of an address list given whole, as a file holds one: its addresses one blank apart.
// The rule the line breaks: the first rule one of its addresses breaks, or a line too long for
// its field. Empty when it is taken.
std::string RefusalOfAddressLine(const ctlfile::KeywordFamily& list, std::string_view value);

}  // namespace lumeck::edits

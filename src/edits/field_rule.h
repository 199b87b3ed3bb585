#pragma once
// What a typed field takes: its characters and its width. A value counts only when it holds
// something besides blanks.
#include <cstddef>
#include <string>
#include <string_view>

namespace lumeck::edits {

struct FieldRule {
  std::string_view Allowed;
  std::size_t Width = 0;
  std::string What;        // the value, for a refusal: "a pointnet number"
  std::string_view Words;  // the characters, in words: "digits"
};

// True when `value` fits the field, holds only its characters and is not all blanks: a value
// given whole, as the command line gives it. (A typed field can also hold blanks the cursor
// was moved over; the dialogs take it when it is not all blanks.)
bool Takes(const FieldRule& rule, std::string_view value);

// "a pointnet number is 1 to 5 digits": the rule, for the value it refuses.
std::string Describe(const FieldRule& rule);

}  // namespace lumeck::edits

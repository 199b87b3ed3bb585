/*
 * Judges a value given whole against a FieldRule and words that rule for a refusal; both read the
 * same Width.
 */
#include "edits/field_rule.h"

#include "text/fixed_text.h"

namespace lumeck::edits {

bool Takes(const FieldRule& rule, std::string_view value) {
  return value.size() <= rule.Width && !text::IsAllBlanks(value) &&
         value.find_first_not_of(rule.Allowed) == std::string_view::npos;
}

std::string Describe(const FieldRule& rule) {
  return std::string(rule.What) + " is 1 to " + std::to_string(rule.Width) + " " +
         std::string(rule.Words);
}

}  // namespace lumeck::edits

/*
 * Checks values against the field rules and answers with the text of the refusal; an empty string
 * means the value is taken. RefusalOfValue picks the check by the family's shape, and the checks
 * hand the value or its parts to Meets, where `lengths` decides whether the width counts. For a
 * line of several addresses, RefusalsOfLineValue collects the refusals, while RefusalOfAddressLine
 * stops at the first.
 */
#include "edits/value_rules.h"

#include "text/fixed_text.h"

namespace lumeck::edits {

namespace {

using ctlfile::KeywordFamily;
using ctlfile::Shape;

constexpr const char* kNodeForm = "NODE is NET/NODE";

// Without the length check this is Takes less its width limit: "123456" then meets the five-digit
// pointnet rule.
bool Meets(const FieldRule& rule, std::string_view value, Lengths lengths) {
  if (lengths == Lengths::kChecked) return Takes(rule, value);
  return !text::IsAllBlanks(value) &&
         value.find_first_not_of(rule.Allowed) == std::string_view::npos;
}

std::string RefusalBy(const FieldRule& rule, std::string_view value, Lengths lengths) {
  return Meets(rule, value, lengths) ? "" : Describe(rule);
}

std::string RefusalOfAddress(const KeywordFamily& list, std::string_view value, Lengths lengths) {
  const AddressSplit split = SplitAddress(value);
  // The form is judged before the parts, so "280/5" is told the form and not that its zone is
  // blank.
  if (!split.Whole) return WithArticle(list.Name) + " address is ZONE:NET/NODE";
  const FieldRule rule = AddressPartRule(list);
  for (const std::string& part : split.Parts)
    if (!Meets(rule, part, lengths)) return Describe(rule);
  return "";
}

std::string RefusalOfLine(const KeywordFamily& list, std::string_view value, Lengths lengths) {
  if (std::string refusal = RefusalBy(LineRule(list), value, lengths); !refusal.empty())
    return refusal;
  if (RefusedEntry(list, value))
    return WithArticle(list.EntryWords) + " beginning with " + std::string(list.BlockEnd) +
           " would end the block";
  return "";
}

}  // namespace

// `form` is the answer only when the slash is missing; a bad half gets the rule's own words.
std::string RefusalOfNodeAddress(std::string_view value, std::string_view form, Lengths lengths) {
  std::string net;
  std::string node;
  if (!SplitNodeText(value, net, node)) return std::string(form);
  const FieldRule rule = NodeHalfRule();
  if (!Meets(rule, net, lengths) || !Meets(rule, node, lengths)) return Describe(rule);
  return "";
}

std::string RefusalOfValue(const KeywordFamily& family, std::string_view value, Lengths lengths) {
  // Empty passes for every shape, although the rules themselves refuse a blank value.
  if (value.empty()) return "";
  switch (family.Shape) {
    case Shape::kNode:
      return RefusalOfNodeAddress(value, kNodeForm, lengths);
    case Shape::kAddressList:
      return RefusalOfAddress(family, value, lengths);
    case Shape::kPointnet:
      return RefusalBy(PointnetRule(), value, lengths);
    case Shape::kLineList:
      return RefusalOfLine(family, value, lengths);
    case Shape::kPath:
      return RefusalBy(PathRule(family), value, lengths);
  }
  return "";
}

std::vector<std::string> RefusalsOfLineValue(const KeywordFamily& family, std::string_view value) {
  std::vector<std::string> refusals;
  auto check = [&](std::string_view one) {
    if (std::string refusal = RefusalOfValue(family, one, Lengths::kIgnored); !refusal.empty())
      refusals.push_back(std::move(refusal));
  };
  // A value of nothing but blanks becomes empty here and so draws no refusal.
  value = text::Trim(value);
  if (family.Shape != Shape::kAddressList) {
    check(value);
    return refusals;
  }
  // A file's line may hold blanks two in a row: they cut nothing out.
  for (const std::string_view address : AddressesOf(value))
    if (!address.empty()) check(address);
  return refusals;
}

// Leaves one blank between addresses and none around them; a value of only blanks gives an empty
// line.
std::string AddressLineToAdd(std::string_view value) {
  std::string line;
  for (const std::string_view address : AddressesOf(value)) {
    if (address.empty()) continue;  // blanks two in a row, or around the addresses
    if (!line.empty()) line += ' ';
    line += address;
  }
  return line;
}

// An empty value is refused, because AddressesOf gives one empty address for it.
std::string RefusalOfAddressLine(const KeywordFamily& list, std::string_view value) {
  for (const std::string_view address : AddressesOf(value)) {
    // A blank where an address should be (around the line, two in a row) is told as the whole
    // value's fault.
    if (address.empty()) return RefusalOfAddress(list, value, Lengths::kChecked);
    if (std::string refusal = RefusalOfAddress(list, address, Lengths::kChecked); !refusal.empty())
      return refusal;
  }
  // The 1 is the blank after the keyword: an AKA value may take the width less 4.
  if (list.Name.size() + 1 + value.size() > list.Width)
    return WithArticle(list.EntryWords) + " is at most " + std::to_string(list.Width) +
           " characters";
  return "";
}

}  // namespace lumeck::edits

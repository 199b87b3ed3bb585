#include "edits/value_rules.h"

#include "text/fixed_text.h"

namespace lumeck::edits {

namespace {

using ctlfile::KeywordFamily;
using ctlfile::Shape;

constexpr const char* kNodeForm = "NODE is NET/NODE";

// "an" before a vowel, as the name is read out letter by letter: "an AKA line".
std::string WithArticle(std::string_view words) {
  const bool vowel =
      !words.empty() && std::string_view("AEIOUaeiou").find(words[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(words);
}

bool Meets(const FieldRule& rule, std::string_view value, Lengths lengths) {
  if (lengths == Lengths::kChecked) return Takes(rule, value);
  return !text::IsAllBlanks(value) &&
         value.find_first_not_of(rule.Allowed) == std::string_view::npos;
}

std::string RefusalBy(const FieldRule& rule, std::string_view value, Lengths lengths) {
  return Meets(rule, value, lengths) ? "" : Describe(rule);
}

std::string RefusalOfAddress(const KeywordFamily& list, std::string_view value, Lengths lengths) {
  AkaParts parts;
  if (!SplitAka(value, parts)) return WithArticle(list.Name) + " address is ZONE:NET/NODE";
  const FieldRule rule = AddressPartRule(list);
  for (const std::string& part : parts)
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

bool SplitAka(std::string_view value, AkaParts& parts) {
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return false;
  const std::size_t slash = value.find('/', colon + 1);
  if (slash == std::string_view::npos) return false;
  parts = {std::string(value.substr(0, colon)),
           std::string(value.substr(colon + 1, slash - colon - 1)),
           std::string(value.substr(slash + 1))};
  return true;
}

std::string RefusalOfNodeAddress(std::string_view value, std::string_view form, Lengths lengths) {
  std::string net;
  std::string node;
  if (!SplitNodeText(value, net, node)) return std::string(form);
  const FieldRule rule = NodeHalfRule();
  if (!Meets(rule, net, lengths) || !Meets(rule, node, lengths)) return Describe(rule);
  return "";
}

std::string RefusalOfValue(const KeywordFamily& family, std::string_view value, Lengths lengths) {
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
  if (family.Shape != Shape::kAddressList) {
    check(text::Trim(value));
    return refusals;
  }
  for (const std::string_view address : AddressesOf(value)) check(address);
  return refusals;
}

std::vector<std::string_view> AddressesOf(std::string_view value) {
  std::vector<std::string_view> addresses;
  value = text::Trim(value);
  while (!value.empty()) {
    const std::size_t blank = value.find(' ');
    addresses.push_back(value.substr(0, blank));
    value =
        blank == std::string_view::npos ? std::string_view{} : text::TrimLeft(value.substr(blank));
  }
  return addresses;
}

std::string AddressLineToAdd(std::string_view value) {
  std::string line;
  for (const std::string_view address : AddressesOf(value)) {
    if (!line.empty()) line += ' ';
    line += address;
  }
  return line;
}

LineAddresses SplitAddresses(std::string_view value) {
  const std::size_t blank = value.find(' ');
  if (blank == std::string_view::npos) return {std::string(value), ""};
  return {std::string(value.substr(0, blank)), std::string(value.substr(blank + 1))};
}

std::string RefusalOfAddressLine(const KeywordFamily& list, std::string_view value) {
  for (std::string_view rest = value;;) {
    const std::size_t blank = rest.find(' ');
    // A blank where an address should be (around the line, two in a row) is told as the whole
    // value's fault.
    const std::string_view address = rest.substr(0, blank);
    if (address.empty()) return RefusalOfAddress(list, value, Lengths::kChecked);
    if (std::string refusal = RefusalOfAddress(list, address, Lengths::kChecked); !refusal.empty())
      return refusal;
    if (blank == std::string_view::npos) break;
    rest.remove_prefix(blank + 1);
  }
  if (list.Name.size() + 1 + value.size() > list.Width)
    return WithArticle(list.EntryWords) + " is at most " + std::to_string(list.Width) +
           " characters";
  return "";
}

}  // namespace lumeck::edits

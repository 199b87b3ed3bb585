#include "edits/value_rules.h"

#include <cstring>

#include "text/fixed_text.h"

namespace lumeck::edits {

namespace {

using ctlfile::Shape;

constexpr const char* kNodeForm = "NODE is NET/NODE";
constexpr const char* kAkaForm = "an AKA address is ZONE:NET/NODE";

bool Meets(const FieldRule& rule, std::string_view value, Lengths lengths) {
  if (lengths == Lengths::kChecked) return Takes(rule, value);
  return !text::IsAllBlanks(value) &&
         value.find_first_not_of(rule.Allowed) == std::string_view::npos;
}

std::string RefusalBy(const FieldRule& rule, std::string_view value, Lengths lengths) {
  return Meets(rule, value, lengths) ? "" : Describe(rule);
}

std::string RefusalOfAka(std::string_view value, Lengths lengths) {
  AkaParts parts;
  if (!SplitAka(value, parts)) return kAkaForm;
  const FieldRule rule = AkaPartRule();
  for (const std::string& part : parts)
    if (!Meets(rule, part, lengths)) return Describe(rule);
  return "";
}

std::string RefusalOfPacker(std::string_view value, Lengths lengths) {
  if (std::string refusal = RefusalBy(PackerLineRule(), value, lengths); !refusal.empty())
    return refusal;
  if (RefusedPackerLine(value))
    return "a packer line beginning with ENDPACKERS would end the block";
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

std::string RefusalOfValue(const ctlfile::KeywordFamily& family, std::string_view value,
                           Lengths lengths) {
  if (value.empty()) return "";
  switch (family.Shape) {
    case Shape::kNode:
      return RefusalOfNodeAddress(value, kNodeForm, lengths);
    case Shape::kAkaList:
      return RefusalOfAka(value, lengths);
    case Shape::kPointnet:
      return RefusalBy(PointnetRule(), value, lengths);
    case Shape::kPackerBlock:
      return RefusalOfPacker(value, lengths);
    case Shape::kPath:
      return RefusalBy(PathRule(std::strlen(family.Name)), value, lengths);
  }
  return "";
}

std::vector<std::string> RefusalsOfLineValue(const ctlfile::KeywordFamily& family,
                                             std::string_view value) {
  std::vector<std::string> refusals;
  auto check = [&](std::string_view one) {
    if (std::string refusal = RefusalOfValue(family, one, Lengths::kIgnored); !refusal.empty())
      refusals.push_back(std::move(refusal));
  };
  value = text::Trim(value);
  if (family.Shape != Shape::kAkaList) {
    check(value);
    return refusals;
  }
  while (!value.empty()) {
    const std::size_t blank = value.find(' ');
    check(value.substr(0, blank));
    value =
        blank == std::string_view::npos ? std::string_view{} : text::TrimLeft(value.substr(blank));
  }
  return refusals;
}

}  // namespace lumeck::edits

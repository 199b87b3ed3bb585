#include "app/edit_requests.h"

#include "edits/keyword_edits.h"
#include "edits/registry_edits.h"
#include "registry/control_file_list.h"
#include "registry/node_address.h"
#include "text/fixed_text.h"

namespace lumeck::app {

namespace {

using ctlfile::KeywordFamily;
using ctlfile::Shape;
using Verb = EditRequest::Verb;

constexpr const char* kNodeForm = "NODE is NET/NODE";

// "an" before a vowel, as the name is read out letter by letter: "an AKA line".
std::string WithArticle(std::string_view words) {
  const bool vowel =
      !words.empty() && std::string_view("AEIOUaeiou").find(words[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(words);
}

// Empty when both halves of NET/NODE are values of the node dialogs' field.
std::string RefusalOfNode(std::string_view value, const char* form) {
  std::string net;
  std::string node;
  if (!edits::SplitNodeText(value, net, node)) return form;
  const edits::FieldRule rule = edits::NodeHalfRule();
  if (!edits::Takes(rule, net) || !edits::Takes(rule, node)) return edits::Describe(rule);
  return "";
}

// ZONE:NET/NODE split into its three parts as given; false without the colon and slash.
bool SplitAka(std::string_view value, edits::AkaParts& parts) {
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return false;
  const std::size_t slash = value.find('/', colon + 1);
  if (slash == std::string_view::npos) return false;
  parts = {std::string(value.substr(0, colon)),
           std::string(value.substr(colon + 1, slash - colon - 1)),
           std::string(value.substr(slash + 1))};
  return true;
}

std::string RefusalOfAddress(const KeywordFamily& list, std::string_view value) {
  edits::AkaParts parts;
  if (!SplitAka(value, parts)) return WithArticle(list.Name) + " address is ZONE:NET/NODE";
  const edits::FieldRule rule = edits::AddressPartRule(list);
  for (const std::string& part : parts)
    if (!edits::Takes(rule, part)) return edits::Describe(rule);
  return "";
}

std::string RefusalOfLine(const KeywordFamily& list, std::string_view value) {
  const edits::FieldRule rule = edits::LineRule(list);
  if (!edits::Takes(rule, value)) return edits::Describe(rule);
  if (edits::RefusedEntry(list, value))
    return WithArticle(list.EntryWords) + " beginning with " + std::string(list.BlockEnd) +
           " would end the block";
  return "";
}

// The rule a value breaks for its keyword and verb; empty when it is taken.
std::string RefusalOf(Verb verb, const KeywordFamily& family, std::string_view value) {
  const std::string name(family.Name);
  if (!VerbTakes(verb, family))
    return name + (verb == Verb::kSet ? " lines are added and deleted, not set"
                                      : " is set, not added or deleted");
  if (value.empty()) return "an empty value is refused";
  switch (family.Shape) {
    case Shape::kNode:
      return RefusalOfNode(value, kNodeForm);
    case Shape::kPointnet:
      return edits::Takes(edits::PointnetRule(), value) ? ""
                                                        : edits::Describe(edits::PointnetRule());
    case Shape::kPath: {
      const edits::FieldRule rule = edits::PathRule(family);
      return edits::Takes(rule, value) ? "" : edits::Describe(rule);
    }
    case Shape::kAddressList:
      // A line to delete is found by its text: a hand-written one may hold what no field takes.
      return verb == Verb::kAdd ? RefusalOfAddress(family, value) : "";
    case Shape::kLineList:
      return verb == Verb::kAdd ? RefusalOfLine(family, value) : "";
  }
  return "";
}

}  // namespace

EditRequest::Verb VerbOf(std::string_view option) {
  return option == "--set" ? Verb::kSet : option == "--add" ? Verb::kAdd : Verb::kDelete;
}

bool VerbTakes(Verb verb, const KeywordFamily& family) {
  return (verb == Verb::kSet) == (family.Line != nullptr);
}

std::string ParseEditRequest(std::string_view option, const std::string& argument,
                             EditRequest& request) {
  request.Word = std::string(option) + " " + argument;
  request.What = VerbOf(option);
  const std::size_t equals = argument.find('=');
  if (equals == std::string::npos) return "KEYWORD=VALUE is wanted";
  request.Family = ctlfile::FamilyNamed(argument.substr(0, equals));
  if (request.Family == nullptr) return "no such keyword";
  request.Value = argument.substr(equals + 1);
  return RefusalOf(request.What, *request.Family, request.Value);
}

std::string ApplyEditRequest(ctlfile::ControlFile& file, std::string& nodeAddress,
                             const EditRequest& request) {
  const KeywordFamily& family = *request.Family;
  const std::string& value = request.Value;
  switch (family.Shape) {
    case Shape::kNode: {
      std::string net;
      std::string node;
      edits::SplitNodeText(value, net, node);
      nodeAddress = edits::SetNode(file, net, node);
      return "";
    }
    case Shape::kPointnet:
      file.PointnetLine = edits::PointnetLineFor(value);
      return "";
    case Shape::kPath:
      edits::SetPath(file, family, value);
      return "";
    case Shape::kAddressList:
    case Shape::kLineList: {
      const bool addresses = family.Shape == Shape::kAddressList;
      if (request.What == Verb::kAdd) {
        std::string line = value;
        if (addresses) {
          // The address joined from its parts as the address dialog joins them.
          edits::AkaParts parts;
          SplitAka(value, parts);
          line = edits::BuildAddressLine(family, edits::JoinAkaParts(parts), "");
        }
        if (edits::AddEntry(file, family, line) != 0) return "";
        return std::to_string(family.Maximum) + " " + family.EntryWords +
               "s are in use, the most a " +
               (family.Writing == ctlfile::Writing::kBlock ? "block" : "file") + " holds";
      }
      const std::string wanted = addresses ? text::UpperAscii(value) : value;
      if (const int entry = edits::FindEntry(file, family, wanted); entry != 0) {
        edits::DeleteEntry(file, family, entry);
        return "";
      }
      return "no " + std::string(family.EntryWords) +
             (addresses ? " has that address" : " reads that");
    }
  }
  return "";
}

std::string ParseFileRequest(bool add, const std::string& name, FileRequest& request) {
  request.Add = add;
  request.Name = name;
  request.Word = std::string(add ? "--add-file " : "--delete-file ") + name;
  if (!add) return text::IsAllBlanks(name) ? "an empty name is refused" : "";
  const edits::FieldRule rule = edits::ControlFileNameRule();
  if (!edits::Takes(rule, name)) return edits::Describe(rule);
  return edits::RefusalOfName(name);
}

std::string ApplyFileRequest(registry::ControlFileList& list, const FileRequest& request) {
  if (request.Add) {
    if (edits::AddControlFile(list, request.Name)) return "";
    return std::to_string(registry::kMaxControlFiles) +
           " control files are listed, the most TARNO.CUE holds";
  }
  const int position = registry::ListedPosition(list, request.Name);
  if (position == 0) return "no listed control file has that name";
  if (!edits::CanDeleteControlFile(list)) return "the only listed control file cannot be deleted";
  edits::DeleteControlFile(list, position);
  return "";
}

std::string NodeAddressFrom(const std::string& value, std::string& refusal) {
  refusal = RefusalOfNode(value, "the address is NET/NODE");
  if (!refusal.empty()) return "";
  std::string net;
  std::string node;
  edits::SplitNodeText(value, net, node);
  return registry::JoinNodeAddress(net, node);
}

}  // namespace lumeck::app

#include "app/edit_requests.h"

#include <cstring>

#include "edits/keyword_edits.h"
#include "edits/registry_edits.h"
#include "edits/value_rules.h"
#include "registry/node_address.h"
#include "text/fixed_text.h"

namespace lumeck::app {

namespace {

using ctlfile::KeywordFamily;
using ctlfile::Shape;
using Verb = EditRequest::Verb;

// The rule a value breaks for its keyword and verb; empty when it is taken.
std::string RefusalOf(Verb verb, const KeywordFamily& family, std::string_view value) {
  const std::string name = family.Name;
  const bool list = family.Line == nullptr;
  if (verb == Verb::kSet && list) return name + " lines are added and deleted, not set";
  if (verb != Verb::kSet && !list) return name + " is set, not added or deleted";
  if (value.empty()) return "an empty value is refused";
  // A line to delete is found by its text: a hand-written one may hold what no field takes.
  if (verb == Verb::kDelete) return "";
  return edits::RefusalOfValue(family, value);
}

}  // namespace

std::string ParseEditRequest(std::string_view option, const std::string& argument,
                             EditRequest& request) {
  request.Word = std::string(option) + " " + argument;
  request.What = option == "--set" ? Verb::kSet : option == "--add" ? Verb::kAdd : Verb::kDelete;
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
    // Each states what the file must hold: an add of a line already there and a delete of one
    // that is not there change nothing.
    case Shape::kAkaList: {
      const int entry = edits::FindAka(file, text::UpperAscii(value));
      if (request.What == Verb::kDelete) {
        if (entry != 0) edits::DeleteAka(file, entry);
        return "";
      }
      if (entry != 0) return "";
      // The address joined from its parts as the address dialog joins them.
      edits::AkaParts parts;
      edits::SplitAka(value, parts);
      if (edits::AddAka(file, edits::JoinAkaParts(parts))) return "";
      return std::to_string(family.Maximum) + " AKA lines are in use, the most a file holds";
    }
    case Shape::kPackerBlock: {
      const int entry = edits::FindPacker(file, value);
      if (request.What == Verb::kDelete) {
        if (entry != 0) edits::DeletePacker(file, entry);
        return "";
      }
      if (entry != 0 || edits::AddPacker(file, value)) return "";
      return std::to_string(family.Maximum) + " packer lines are in use, the most a block holds";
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
  // A name already listed is not listed again, and one not listed is not there to take off.
  const int position = edits::FindControlFile(list, request.Name);
  if (request.Add) {
    if (position != 0 || edits::AddControlFile(list, request.Name)) return "";
    return std::to_string(registry::kMaxControlFiles) +
           " control files are listed, the most TARNO.CUE holds";
  }
  if (position == 0) return "";
  if (!edits::CanDeleteControlFile(list)) return "the only listed control file cannot be deleted";
  edits::DeleteControlFile(list, position);
  return "";
}

std::string NodeAddressFrom(const std::string& value, std::string& refusal) {
  refusal = edits::RefusalOfNodeAddress(value, "the address is NET/NODE");
  if (!refusal.empty()) return "";
  std::string net;
  std::string node;
  edits::SplitNodeText(value, net, node);
  return registry::JoinNodeAddress(net, node);
}

}  // namespace lumeck::app

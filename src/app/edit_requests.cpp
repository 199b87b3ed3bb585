#include "app/edit_requests.h"

#include "edits/keyword_edits.h"
#include "edits/registry_edits.h"
#include "edits/value_rules.h"
#include "registry/control_file_list.h"
#include "registry/node_address.h"
#include "text/fixed_text.h"

namespace lumeck::app {

namespace {

using ctlfile::KeywordFamily;
using ctlfile::Shape;
using Verb = EditRequest::Verb;

// The rule a value breaks for its keyword and verb; empty when it is taken.
std::string RefusalOf(Verb verb, const KeywordFamily& family, std::string_view value) {
  const std::string name(family.Name);
  if (!VerbTakes(verb, family))
    return name + (verb == Verb::kSet ? " lines are added and deleted, not set"
                                      : " is set, not added or deleted");
  if (value.empty()) return "an empty value is refused";
  // A line to delete is found by its text: a hand-written one may hold what no field takes
  // (what is not there is told when the file is read).
  if (verb == Verb::kDelete) return "";
  // An AKA line may hold several addresses, as a file's may (and as --values prints them).
  if (family.Shape == Shape::kAddressList) return edits::RefusalOfAddressLine(family, value);
  return edits::RefusalOfValue(family, value);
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
    // Each states what the file must hold: an add of a line already there and a delete of one
    // that is not there change nothing.
    case Shape::kAddressList:
    case Shape::kLineList: {
      const bool addresses = family.Shape == Shape::kAddressList;
      // An address line is found by its first address, as --delete finds it.
      const edits::LineAddresses added = edits::SplitAddresses(value);
      const bool adding = request.What == Verb::kAdd;
      const std::string wanted = addresses ? text::UpperAscii(adding ? added.First : value) : value;
      const int entry = edits::FindEntry(file, family, wanted);
      if (adding) {
        if (entry != 0) return "";
        std::string line = value;
        if (addresses) {
          // The first address joined from its parts as the address dialog joins them, the
          // others kept after it as the dialog keeps them.
          line = edits::BuildAddressLine(
              family, edits::JoinAddressParts(edits::SplitAddress(added.First).Parts),
              added.Others);
        }
        if (edits::AddEntry(file, family, line) != 0) return "";
        return std::to_string(family.Maximum) + " " + family.EntryWords +
               "s are in use, the most a " +
               (family.Writing == ctlfile::Writing::kBlock ? "block" : "file") + " holds";
      }
      if (entry != 0) {
        edits::DeleteEntry(file, family, entry);
        return "";
      }
      // An address is still an address, of any width: one that is none and is not there was
      // mistyped, and is told rather than taken for one already gone.
      return addresses ? edits::RefusalOfValue(family, value, edits::Lengths::kIgnored) : "";
    }
  }
  return "";
}

std::string ParseFileRequest(bool add, const std::string& name, FileRequest& request) {
  request.Add = add;
  request.Name = name;
  request.Word = std::string(add ? "--add-file " : "--delete-file ") + name;
  if (!add) {
    if (text::IsAllBlanks(name)) return "an empty name is refused";
    // A name the list can never hold was mistyped, and is told rather than taken for one gone.
    const std::string fault = registry::FaultOfListedName(name);
    return fault.empty() ? "" : "a listed name " + fault;
  }
  const edits::FieldRule rule = edits::ControlFileNameRule();
  if (!edits::Takes(rule, name)) return edits::Describe(rule);
  return edits::RefusalOfName(name);
}

std::string ApplyFileRequest(registry::ControlFileList& list, const FileRequest& request) {
  // A name already listed is not listed again, and one not listed is not there to take off.
  const int position = registry::ListedPosition(list, request.Name);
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

#pragma once
// The changes a command line asks for, each checked against the rules of the dialog or screen
// that makes the same change, and applied to the model through the same edits.
#include <string>
#include <string_view>

#include "ctlfile/control_file.h"
#include "ctlfile/keywords.h"
#include "registry/control_file_list.h"

namespace lumeck::app {

// --set, --add or --delete KEYWORD=VALUE on the control file --edit names.
struct EditRequest {
  enum class Verb { kSet, kAdd, kDelete };
  Verb What = Verb::kSet;
  const ctlfile::KeywordFamily* Family = nullptr;
  std::string Value;
  std::string Word;  // the option and its argument as the messages show them: "--set POINTNET=1"
};

// Takes the argument of `option` ("--set", "--add", "--delete"). Empty when the request is
// taken, else the rule it breaks ("a pointnet number is 1 to 5 digits").
std::string ParseEditRequest(std::string_view option, const std::string& argument,
                             EditRequest& request);
// The verb of "--set", "--add" or "--delete".
EditRequest::Verb VerbOf(std::string_view option);
// Whether `verb` can change `family` at all: a single line is set, a list's lines are added
// and deleted.
bool VerbTakes(EditRequest::Verb verb, const ctlfile::KeywordFamily& family);
// Applies a taken request to the model. Empty when done, else the rule that refuses it there
// (a full list, no such line).
std::string ApplyEditRequest(ctlfile::ControlFile& file, std::string& nodeAddress,
                             const EditRequest& request);

// --add-file or --delete-file NAME on TARNO.CUE's list.
struct FileRequest {
  bool Add = true;
  std::string Name;
  std::string Word;  // "--add-file notes.ctl"
};
std::string ParseFileRequest(bool add, const std::string& name, FileRequest& request);
std::string ApplyFileRequest(registry::ControlFileList& list, const FileRequest& request);

// --set-node NET/NODE: the address the setup's Save writes; empty when the rules refuse it, with
// the rule in `refusal`.
std::string NodeAddressFrom(const std::string& value, std::string& refusal);

}  // namespace lumeck::app

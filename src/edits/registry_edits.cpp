/*
 * Holds the rules for the registry's list of control files and the test for a complete node
 * address. Positions count from 1 up to Count, so adding and deleting change the names and Count
 * together.
 */
#include "edits/registry_edits.h"

#include "files/plain_name.h"
#include "text/field_list.h"
#include "text/fixed_text.h"

namespace lumeck::edits {

FieldRule ControlFileNameRule() {
  return {"abcdefghijklmnopqrstuvwxyz .0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", registry::kNameWidth,
          "a control file name", "characters: letters, digits, blanks and full stops"};
}

std::string RefusalOfName(std::string_view name) {
  if (registry::IsRegistryFileName(name))
    return "tarno.cue and node.cue are the registry's own files";
  if (files::NamesDirectory(name)) return "\".\" and \"..\" name directories";
  return "";
}

bool CanAddControlFile(const registry::ControlFileList& list) {
  return list.Count < registry::kMaxControlFiles;
}

bool AddControlFile(registry::ControlFileList& list, std::string_view name) {
  if (!CanAddControlFile(list)) return false;
  // Raised first, because the new Count is the position of the new name.
  ++list.Count;
  list.Name(list.Count) = text::Fit(name, registry::kNameWidth);
  return true;
}

bool CanDeleteControlFile(const registry::ControlFileList& list) { return list.Count > 1; }

// CanDeleteControlFile is not asked here, so ask it first: the list must keep one name. CloseUp
// needs the old Count.
void DeleteControlFile(registry::ControlFileList& list, int position) {
  text::CloseUp(list.Names, list.Count, position, registry::kNameWidth);
  --list.Count;
}

bool SetupComplete(const registry::NodeHalves& halves) {
  return !text::IsAllBlanks(halves.NetPart) && !text::IsAllBlanks(halves.NodePart);
}

}  // namespace lumeck::edits

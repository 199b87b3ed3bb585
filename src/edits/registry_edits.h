#pragma once
// The edits of the registry, as pure functions: the Add and Delete screens' rules for the list of
// control files, and the node address setup's. The screens and the command line both call them.
#include <string>
#include <string_view>

#include "edits/field_rule.h"
#include "registry/control_file_list.h"
#include "registry/node_address.h"

namespace lumeck::edits {

// A name as the Add screen types it.
FieldRule ControlFileNameRule();
// Why a name the field takes is still not listed (the registry's own files, a directory's
// name); empty when it may be.
std::string RefusalOfName(std::string_view name);
bool CanAddControlFile(const registry::ControlFileList& list);
// The name as typed, in its field, after the last one; false when the list is full.
bool AddControlFile(registry::ControlFileList& list, std::string_view name);
// The only name cannot be deleted.
bool CanDeleteControlFile(const registry::ControlFileList& list);
// Removes the name at `position`: the names after it move up by one.
void DeleteControlFile(registry::ControlFileList& list, int position);

// The setup saves only an address with both halves filled in.
bool SetupComplete(const registry::NodeHalves& halves);

}  // namespace lumeck::edits

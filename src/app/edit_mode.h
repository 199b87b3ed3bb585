#pragma once
#include "app/command_line.h"
#include "app/outcome.h"

namespace lumeck::app {

// --edit NAME: the listed control file opened as the keyword menu opens it, the edits applied
// in their order with the rules of their dialogs, then saved as " Save control file " saves it;
// or --get, --dry-run. In this order: the lock (a run that writes), reading, the edits, the
// guard against a save that loses lines, the save.
Outcome EditWithoutTerminal(const Options& options);

// --list; --add-file, --delete-file and --set-node, with the rules of the Add and Delete
// screens and the setup; tarno.cue saved first, when the list changed, then node.cue.
Outcome EditRegistryWithoutTerminal(const Options& options);

}  // namespace lumeck::app

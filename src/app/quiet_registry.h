#pragma once
// The registry files read as start-up reads them, but without a terminal and writing nothing:
// for the modes that only look.
#include <optional>
#include <string>

#include "app/outcome.h"
#include "files/seen_content.h"
#include "registry/control_file_list.h"

namespace lumeck::app {

struct RegistryFiles {
  registry::ControlFileList ControlFiles;
  std::string NodeAddress;
  std::string NodeFileName;  // node.cue as found on disk
  // What was read, for a run that saves them again.
  files::SeenContent SeenNodeAddress;
  files::SeenContent SeenControlFileList;
};

// node.cue, then TARNO.CUE, as start-up reads them. On failure, the outcome to end with: exit
// status 2 and start-up's one-line message, or, with no TARNO.CUE at all, a word that a first
// run creates it.
std::optional<Outcome> ReadRegistry(RegistryFiles& registry);

// The note on a node.cue that holds no address yet.
std::string NoAddressNote(const RegistryFiles& registry);

// Tells a failure to read a file as start-up would: "lumeck: NAME: reason".
std::string FileFailure(const std::exception& error);

}  // namespace lumeck::app

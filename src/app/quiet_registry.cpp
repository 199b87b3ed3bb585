/*
 * Turns the reading of both registry files into either a filled struct or the outcome to end with,
 * and words the messages its callers share.
 */
#include "app/quiet_registry.h"

#include "app/exit_status.h"
#include "files/file_error.h"
#include "files/name_lookup.h"
#include "files/probe.h"
#include "registry/node_address.h"
#include "text/fixed_text.h"
#include "text/printable.h"

namespace lumeck::app {

std::optional<Outcome> ReadRegistry(RegistryFiles& registry) {
  // The link check stands inside the try as well, so a FileError from it ends the run with its
  // message too. After a failure the struct may be half filled: use it only when nullopt comes
  // back.
  try {
    if (files::ProbeFile(registry::kControlFileListName) != 0) {
      registry::RefuseFirstRunThroughLinks();  // a first run would stop, not create them
      return Outcome{kExitUsage, "", "lumeck: no TARNO.CUE here: a first run creates it\n"};
    }
    registry.NodeFileName = files::ResolveName(registry::kNodeAddressName);
    registry.NodeAddress = registry::LoadNodeAddress(&registry.SeenNodeAddress);
    registry.ControlFiles = registry::LoadControlFileList(&registry.SeenControlFileList);
  } catch (const files::FileError& error) {
    return Outcome{kExitUsage, "", FileFailure(error)};
  }
  return std::nullopt;
}

std::string NoAddressNote(const RegistryFiles& registry) {
  return text::Printable(registry.NodeFileName) + ": holds no address; the next start asks for one";
}

std::string FileFailure(const std::exception& error) {
  return "lumeck: " + text::Printable(error.what()) + "\n";
}

}  // namespace lumeck::app

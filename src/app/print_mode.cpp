/*
 * Looks the name up in the registry's list, loads that file into a model and hands back what the
 * writer makes of it, with any step that fails ending the run early.
 */
#include "app/print_mode.h"

#include "app/exit_status.h"
#include "app/quiet_registry.h"
#include "ctlfile/writer.h"
#include "files/file_error.h"
#include "registry/control_file_list.h"
#include "session/listed_control_file.h"
#include "text/fixed_text.h"
#include "text/printable.h"

namespace lumeck::app {

Outcome PrintControlFile(const std::string& name) {
  RegistryFiles registry;
  if (std::optional<Outcome> failed = ReadRegistry(registry)) return *failed;
  const int position = registry::ListedPosition(registry.ControlFiles, name);
  if (position == 0)
    return Outcome{kExitUsage, "", "lumeck: " + text::Printable(name) + ": not in TARNO.CUE\n"};
  ctlfile::ControlFile file;
  try {
    session::LoadListedControlFile(file, registry.ControlFiles, position, registry.NodeAddress);
  } catch (const files::FileError& error) {
    return Outcome{kExitUsage, "", FileFailure(error)};
  }
  Outcome outcome{kExitSuccess, ctlfile::WriteControlFile(file), ""};
  // A blank address is no failure: the status stays success and the note goes to standard error,
  // so standard output holds the file's bytes and nothing else.
  if (text::IsAllBlanks(registry.NodeAddress))
    outcome.Err = "lumeck: " + NoAddressNote(registry) + "\n";
  return outcome;
}

}  // namespace lumeck::app

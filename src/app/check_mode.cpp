#include "app/check_mode.h"

#include <algorithm>
#include <set>

#include "app/exit_status.h"
#include "app/quiet_registry.h"
#include "ctlfile/save_losses.h"
#include "files/file_error.h"
#include "files/text_file.h"
#include "screens/editors/keyword_menu.h"
#include "text/fixed_text.h"

namespace lumeck::app {

Outcome CheckFiles() {
  RegistryFiles registry;
  if (std::optional<Outcome> failed = ReadRegistry(registry)) return *failed;
  Outcome outcome;
  if (text::IsAllBlanks(registry.NodeAddress)) outcome.Out += NoAddressNote(registry) + "\n";
  std::set<std::string> checked;  // a file listed twice, in any case, is told once
  for (int position = 1; position <= registry.ControlFiles.Count; ++position) {
    const std::string listed(text::TrimRight(registry.ControlFiles.Name(position)));
    std::string name;
    ctlfile::ControlFile file;
    ctlfile::ReadReport report;
    try {
      name = files::ResolveName(listed);
      if (!checked.insert(name).second) continue;
      if (!editors::LoadListedControlFile(file, registry.ControlFiles, position,
                                          registry.NodeAddress, &report)) {
        outcome.Out += listed + ": not on disk yet; a save creates it\n";
        continue;
      }
    } catch (const files::FileError& error) {
      outcome.Err += FileFailure(error);
      outcome.Status = kExitUsage;
      continue;
    }
    for (const ctlfile::SaveLoss& loss : ctlfile::SaveLosses(file, report)) {
      outcome.Out += name + ":" + std::to_string(loss.Line) + ": " + loss.What + "\n";
      outcome.Status = std::max<int>(outcome.Status, kExitFailure);
    }
  }
  return outcome;
}

}  // namespace lumeck::app

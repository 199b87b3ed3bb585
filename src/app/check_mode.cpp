#include "app/check_mode.h"

#include <algorithm>
#include <optional>
#include <set>

#include "app/exit_status.h"
#include "app/quiet_registry.h"
#include "ctlfile/keywords.h"
#include "ctlfile/save_losses.h"
#include "edits/keyword_edits.h"
#include "edits/value_rules.h"
#include "files/file_error.h"
#include "files/name_lookup.h"
#include "registry/control_file_list.h"
#include "registry/node_address.h"
#include "session/listed_control_file.h"
#include "text/fixed_text.h"
#include "text/printable.h"

namespace lumeck::app {

Outcome CheckFiles(const Sink& out) {
  Outcome outcome;
  auto put = [&](const std::string& line) {
    if (out) {
      out(line);
    } else {
      outcome.Out += line;
    }
  };
  RegistryFiles registry;
  if (std::optional<Outcome> failed = ReadRegistry(registry)) return *failed;
  // The registry's names in another case beside the real ones: a save never touches them.
  try {
    for (const char* name : {registry::kControlFileListName, registry::kNodeAddressName})
      for (const std::string& other : files::PassedOver(name))
        put(text::Printable(other) + ": ignored, " + name + " is used\n");
  } catch (const files::FileError&) {
    // The directory could be read moments ago; the notes are only a courtesy.
  }
  if (text::IsAllBlanks(registry.NodeAddress)) put(NoAddressNote(registry) + "\n");
  std::set<std::string> checked;  // a file listed twice, in any case, is told once
  for (int position = 1; position <= registry.ControlFiles.Count; ++position) {
    const std::string listed(text::TrimRight(registry.ControlFiles.Name(position)));
    std::string shown;
    ctlfile::ControlFile file;
    const ctlfile::NoteSink note = ctlfile::LossesOf(file, [&](const ctlfile::SaveLoss& loss) {
      put(ctlfile::LossLine(shown, loss));
      outcome.Status = std::max<int>(outcome.Status, kExitFailure);
    });
    // A value the command line would refuse, by the same rule: a save carries it on unsaid.
    auto kept = [&](const ctlfile::KeptLine& line) {
      const ctlfile::KeywordFamily& family = ctlfile::FamilyOf(line.Keyword);
      // Packer lines are given only by example: real ones hold forms no field could type.
      if (family.Shape == ctlfile::Shape::kLineList) return;
      for (const std::string& why :
           edits::RefusalsOfLineValue(family, edits::AfterKeyword(family, line.Text))) {
        put(ctlfile::LossLine(shown, {line.Line, "refused value: " + why}));
        outcome.Status = std::max<int>(outcome.Status, kExitFailure);
      }
    };
    try {
      const std::string name = files::ResolveName(listed);
      if (!checked.insert(name).second) continue;
      shown = text::Printable(name);
      if (!session::LoadListedControlFile(file, registry.ControlFiles, position,
                                          registry.NodeAddress, note, nullptr, kept))
        put(text::Printable(listed) + ": not on disk yet; a save creates it\n");
    } catch (const files::FileError& error) {
      outcome.Err += FileFailure(error);
      outcome.Status = kExitUsage;
    }
  }
  return outcome;
}

}  // namespace lumeck::app

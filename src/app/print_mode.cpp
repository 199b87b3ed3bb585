#include "app/print_mode.h"

#include "app/exit_status.h"
#include "app/quiet_registry.h"
#include "ctlfile/writer.h"
#include "files/file_error.h"
#include "screens/editors/keyword_menu.h"
#include "text/fixed_text.h"
#include "text/printable.h"

namespace lumeck::app {

namespace {

// The position of `name` in the list: the name as listed, else the first listed in another case;
// 0 when it is not listed.
int ListedPosition(const registry::ControlFileList& list, const std::string& name) {
  for (bool anyCase : {false, true}) {
    for (int position = 1; position <= list.Count; ++position) {
      const std::string_view listed = text::TrimRight(list.Name(position));
      if (listed == name || (anyCase && text::UpperAscii(listed) == text::UpperAscii(name)))
        return position;
    }
  }
  return 0;
}

}  // namespace

Outcome PrintControlFile(const std::string& name) {
  RegistryFiles registry;
  if (std::optional<Outcome> failed = ReadRegistry(registry)) return *failed;
  const int position = ListedPosition(registry.ControlFiles, name);
  if (position == 0)
    return Outcome{kExitUsage, "", "lumeck: " + text::Printable(name) + ": not in TARNO.CUE\n"};
  ctlfile::ControlFile file;
  try {
    editors::LoadListedControlFile(file, registry.ControlFiles, position, registry.NodeAddress);
  } catch (const files::FileError& error) {
    return Outcome{kExitUsage, "", FileFailure(error)};
  }
  Outcome outcome{kExitSuccess, ctlfile::WriteControlFile(file), ""};
  if (text::IsAllBlanks(registry.NodeAddress))
    outcome.Err = "lumeck: " + NoAddressNote(registry) + "\n";
  return outcome;
}

}  // namespace lumeck::app

#pragma once
// What lives for the whole run. Every screen takes the App by reference.
#include <string>

#include "ctlfile/control_file.h"
#include "files/atomic_save.h"
#include "files/seen_content.h"
#include "kit/colour_scheme.h"
#include "registry/control_file_list.h"
#include "registry/node_address.h"
#include "tui/console.h"

namespace lumeck::kit {

struct App {
  // `monochrome`: the /M scheme; the scheme holds all it changes.
  App(tui::Console& console, bool monochrome)
      : Console(console), Colours(MakeColourScheme(monochrome)) {}

  tui::Screen& screen() { return Console.screen(); }

  tui::Console& Console;
  const ColourScheme Colours;
  registry::ControlFileList ControlFiles;
  std::string NodeAddress = std::string(registry::kNodeAddressWidth, ' ');
  ctlfile::ControlFile ControlFile;
  int PackerPage = 0;        // outlives the packers dialog and the control file
  files::SaveOptions Saves;  // how every save of the run replaces its file (--backup)
  // What the run last read from or wrote to each file it replaces: a save compares it with the
  // disk first.
  files::SeenContent SeenControlFileList;
  files::SeenContent SeenNodeAddress;
  files::SeenContent SeenControlFile;
};

}  // namespace lumeck::kit

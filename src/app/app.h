#pragma once
// What lives for the whole run. Every screen takes the App by reference.
#include <string>

#include "app/colour_scheme.h"
#include "ctlfile/control_file.h"
#include "registry/control_file_list.h"
#include "registry/node_address.h"
#include "tui/console.h"

namespace lumeck::app {

struct App {
  App(tui::Console& console, bool monochrome)
      : console(console), monochrome(monochrome), colours(MakeColourScheme(monochrome)) {}

  tui::Screen& screen() { return console.screen(); }

  tui::Console& console;
  const bool monochrome;
  const ColourScheme colours;
  registry::ControlFileList controlFiles;
  std::string nodeAddress = std::string(registry::kNodeAddressWidth, ' ');  // NodeAddress
  ctlfile::ControlFile controlFile;
  int packerPage = 0;  // PackerPage: outlives the packers dialog and the control file
};

}  // namespace lumeck::app

#pragma once
// The command line: options first, as whole words, then the command tail of old.
#include <optional>
#include <string>
#include <vector>

#include "app/outcome.h"

namespace lumeck::app {

constexpr const char* kVersionLine = "lumeck 1.0";

struct Options {
  bool Help = false;
  bool Version = false;
  bool Check = false;
  bool Backup = false;
  bool Mouse = false;                    // report mouse clicks and the wheel
  bool LineDrawing = false;              // box pieces and shades in the line-drawing set
  std::optional<std::string> Directory;  // -C DIR, --directory=DIR
  std::optional<std::string> Print;      // --print NAME
  std::string CommandTail;               // the words after the options, joined by blanks
  std::string UsageError;                // the first fault of the options; empty when none
};

// The words after the program's name. Options are the words before any other word; "--" ends
// them. A word beginning with a dash there that is no option is a usage error; any other word
// ("/M", a name) begins the command tail.
Options ParseCommandLine(const std::vector<std::string>& words);

std::string HelpText();

// "/M" as the command tail, or NO_COLOR set to anything but the empty text.
bool WantsMonochrome(const Options& options, const char* noColor);

// The work that needs no terminal, in its order: --help, --version (whatever else is given),
// then -C, a usage error, --check, --print. Nothing when the interactive program is to run
// (in the directory -C named).
// --check writes its lines to `out` as it finds them, when given.
std::optional<Outcome> RunWithoutTerminal(const Options& options, const Sink& out = {});

}  // namespace lumeck::app

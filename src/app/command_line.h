#pragma once
// The command line: options first, as whole words, then the command tail of old.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/edit_requests.h"
#include "app/outcome.h"

namespace lumeck::app {

constexpr const char* kVersionLine = "lumeck 1.0";

struct Options {
  bool Help = false;
  bool Version = false;
  bool CompletionWords = false;  // what the bash completion offers, from the tables
  bool Check = false;
  bool Backup = false;
  bool Mouse = false;                    // report mouse clicks and the wheel
  bool LineDrawing = false;              // box pieces and shades in the line-drawing set
  std::optional<std::string> Directory;  // -C DIR, --directory=DIR
  std::optional<std::string> Print;      // --print NAME
  // A control file changed without a terminal: --edit NAME and its edits, in the order given.
  std::optional<std::string> Edit;
  std::vector<EditRequest> Edits;
  std::optional<std::string> Get;  // --get KEYWORD
  bool DryRun = false;
  bool AllowLosses = false;
  // The registry changed without a terminal.
  bool List = false;
  std::vector<FileRequest> FileEdits;  // --add-file, --delete-file, in the order given
  std::optional<std::string> SetNode;  // --set-node NET/NODE
  std::string CommandTail;             // the words after the options, joined by blanks
  std::string UsageError;              // the first fault of the options; empty when none
  bool Refused = false;  // the fault is a value the rules refuse: told without the usage hint
};

// One option of the command line, as it is taken and as --help tells it.
struct OptionEntry {
  std::string_view Short;     // "-C"; empty where there is none
  std::string_view Long;      // "--directory"
  std::string_view Argument;  // "DIR"; empty for an option that takes none
  std::string_view What;      // the argument in words, for "option --print needs a file name"
  bool Repeatable = false;    // may be given many times, each one taken in order
  std::string_view Help;      // --help's text; "\n" breaks it into lines
  void (*Take)(Options& options, const std::string& argument, std::string& fault);
  bool Hidden = false;  // taken, but not told by --help: for the tools that come with Lumeck
};
std::span<const OptionEntry> OptionTable();

// The words after the program's name. Options are the words before any other word; "--" ends
// them. A word beginning with a dash there that is no option is a usage error; any other word
// ("/M", a name) begins the command tail.
Options ParseCommandLine(const std::vector<std::string>& words);

// The usage text, its options' lines made from the option table.
std::string HelpText();

// "/M" as the command tail, or NO_COLOR set to anything but the empty text.
bool WantsMonochrome(const Options& options, const char* noColor);

// The work that needs no terminal, in its order: --help, --version (whatever else is given),
// then -C, a usage error, --check, --print, --edit, the registry's options. Nothing when the
// interactive program is to run (in the directory -C named).
// --check writes its lines to `out` as it finds them, when given.
std::optional<Outcome> RunWithoutTerminal(const Options& options, const Sink& out = {});

}  // namespace lumeck::app

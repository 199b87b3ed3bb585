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

// The version is CMake's project version, spelled there alone.
constexpr const char* kVersionLine = "lumeck " LUMECK_VERSION;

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
  bool Values = false;             // --values: every defined keyword
  bool DryRun = false;
  bool AllowLosses = false;
  // The registry changed without a terminal.
  bool List = false;
  bool GetNode = false;                // --get-node: node.cue's address
  std::vector<FileRequest> FileEdits;  // --add-file, --delete-file, in the order given
  std::optional<std::string> SetNode;  // --set-node NET/NODE
  std::string CommandTail;             // the words after the options, joined by blanks
  std::string UsageError;              // the first fault of the options; empty when none
  bool Refused = false;  // the fault is a value the rules refuse: told without the usage hint
};

// The runs without a terminal that options belong to. Options of two runs never go together;
// an option of kAny goes with every run.
enum class Run { kAny, kCheck, kPrint, kEdit, kRegistry };

// The runs that take the whole command line: a word after their options would most likely be
// an edit whose option was left out, and must not be dropped unsaid.
constexpr bool TakesCommandTail(Run run) { return run != Run::kEdit && run != Run::kRegistry; }

// One option of the command line: how it is taken, what it goes with, and how --help tells it.
// The conflicts and --help's words on which options go together are made from these entries.
struct OptionEntry {
  std::string_view Short = {};     // "-C"; empty where there is none
  std::string_view Long = {};      // "--directory"
  std::string_view Argument = {};  // "DIR"; empty for an option that takes none
  std::string_view What = {};      // the argument in words, for "option --print needs a file name"
  bool Repeatable = false;         // may be given many times, each one taken in order
  Run Kind = Run::kAny;
  // The option it is part of ("--edit"): a usage error without it.
  std::string_view Needs = {};
  // One of the things the option it needs can do; that option needs one of them given.
  bool Acts = false;
  // The options, blank-separated, that it does not go with although they share its run.
  std::string_view Excludes = {};
  std::string_view Help = {};  // --help's text; "\n" breaks it into lines
  void (*Take)(Options& options, const std::string& argument, std::string& fault) = nullptr;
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

// --help, --version and --completion-words, which win over every other option and every fault;
// nothing otherwise.
std::optional<Outcome> HelpOrVersion(const Options& options);

// The work that needs no terminal, once --help and --version are out of the way and the
// directory -C names is entered, in its order: a usage error, --check, --print, --edit, the
// registry's options. Nothing when the interactive program is to run.
// --check writes its lines to `out` as it finds them, when given.
std::optional<Outcome> RunWithoutTerminal(const Options& options, const Sink& out = {});

}  // namespace lumeck::app

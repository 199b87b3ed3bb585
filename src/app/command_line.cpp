#include "app/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/check_mode.h"
#include "app/edit_mode.h"
#include "app/exit_status.h"
#include "app/print_mode.h"
#include "ctlfile/keywords.h"
#include "kit/colour_scheme.h"
#include "text/printable.h"

namespace lumeck::app {

namespace {

template <bool Options::*Field>
void Flag(Options& options, const std::string&, std::string&) {
  options.*Field = true;
}

template <std::optional<std::string> Options::*Field>
void Value(Options& options, const std::string& argument, std::string&) {
  options.*Field = argument;
}

void TakeEdit(std::string_view option, Options& options, const std::string& argument,
              std::string& refusal) {
  EditRequest request;
  const std::string rule = ParseEditRequest(option, argument, request);
  if (!rule.empty()) refusal = request.Word + ": " + rule;
  options.Edits.push_back(std::move(request));
}
void TakeSet(Options& o, const std::string& a, std::string& r) { TakeEdit("--set", o, a, r); }
void TakeAdd(Options& o, const std::string& a, std::string& r) { TakeEdit("--add", o, a, r); }
void TakeDelete(Options& o, const std::string& a, std::string& r) { TakeEdit("--delete", o, a, r); }

void TakeFile(bool add, Options& options, const std::string& argument, std::string& refusal) {
  FileRequest request;
  const std::string rule = ParseFileRequest(add, argument, request);
  if (!rule.empty()) refusal = request.Word + ": " + rule;
  options.FileEdits.push_back(std::move(request));
}
void TakeAddFile(Options& o, const std::string& a, std::string& r) { TakeFile(true, o, a, r); }
void TakeDeleteFile(Options& o, const std::string& a, std::string& r) { TakeFile(false, o, a, r); }

void TakeGet(Options& options, const std::string& argument, std::string& refusal) {
  if (ctlfile::FamilyNamed(argument) == nullptr)
    refusal = "--get " + argument + ": no such keyword";
  options.Get = argument;
}

void TakeSetNode(Options& options, const std::string& argument, std::string& refusal) {
  std::string rule;
  NodeAddressFrom(argument, rule);
  if (!rule.empty()) refusal = "--set-node " + argument + ": " + rule;
  options.SetNode = argument;
}

// In the order --help tells them.
constexpr OptionEntry kOptions[] = {
    {"-C", "--directory", "DIR", "a directory", false, "work in DIR as if started there",
     Value<&Options::Directory>},
    {"", "--check", "", "", false,
     "read tarno.cue, node.cue and every listed control file,\n"
     "write nothing, and print NAME:LINE: what for each thing\n"
     "a save would not keep (NAME: what, with no line, for a\n"
     "file not on disk yet and a node.cue without an address)\n"
     "and NAME:LINE: refused value: why for each value --set\n"
     "or --add would refuse",
     Flag<&Options::Check>},
    {"", "--print", "NAME", "a file name", false,
     "write to standard output the bytes that a save of the\n"
     "listed control file NAME would write; write no file",
     Value<&Options::Print>},
    {"", "--backup", "", "", false, "keep each file as NAME~ before a save replaces it",
     Flag<&Options::Backup>},
    {"", "--mouse", "", "", false,
     "report mouse clicks and the wheel (menus, fields,\n"
     "any-key screens)",
     Flag<&Options::Mouse>},
    {"", "--line-drawing", "", "", false,
     "boxes and shades from the terminal's line-drawing set,\n"
     "as outside UTF-8: about half the bytes, for slow links",
     Flag<&Options::LineDrawing>},
    {"", "--edit", "NAME", "a file name", false,
     "change the listed control file NAME without a terminal,\n"
     "by the options below, in their order, then save it",
     Value<&Options::Edit>},
    {"", "--set", "KEYWORD=VALUE", "KEYWORD=VALUE", true,
     "NODE=NET/NODE, POINTNET=NUMBER, or a path keyword and\n"
     "its path (MAILPATH=C:\\MAIL, say)",
     TakeSet},
    {"", "--add", "KEYWORD=VALUE", "KEYWORD=VALUE", true,
     "AKA=ZONE:NET/NODE or PACKERS=LINE, after the last one", TakeAdd},
    {"", "--delete", "KEYWORD=VALUE", "KEYWORD=VALUE", true,
     "the first AKA line of that address, the first packer\n"
     "line that reads LINE",
     TakeDelete},
    {"", "--get", "KEYWORD", "a keyword", false,
     "print the keyword's value, a line each; exit status 1\n"
     "when it is not defined",
     TakeGet},
    {"", "--dry-run", "", "", false, "print the bytes the save would write; write nothing",
     Flag<&Options::DryRun>},
    {"", "--allow-losses", "", "", false,
     "save even what loses lines the file holds (--check\n"
     "names them; the first ten are told on standard error);\n"
     "without it such a save is refused",
     Flag<&Options::AllowLosses>},
    {"", "--list", "", "", false, "print the listed control files, one a line",
     Flag<&Options::List>},
    {"", "--add-file", "NAME", "a file name", true, "add NAME to the list of control files",
     TakeAddFile},
    {"", "--delete-file", "NAME", "a file name", true,
     "take NAME off the list (the file stays on disk)", TakeDeleteFile},
    {"", "--set-node", "NET/NODE", "NET/NODE", false, "write the main address to node.cue",
     TakeSetNode},
    {"-h", "--help", "", "", false, "show this help and end", Flag<&Options::Help>},
    {"-V", "--version", "", "", false, "show the version and end", Flag<&Options::Version>},
};

// The options of each kind of run; two kinds never go together.
constexpr std::string_view kKinds[][7] = {
    {"--check"},
    {"--print"},
    {"--edit", "--set", "--add", "--delete", "--get", "--dry-run", "--allow-losses"},
    {"--list", "--add-file", "--delete-file", "--set-node"},
};
constexpr std::size_t kEditKind = 2;
constexpr std::size_t kRegistryKind = 3;

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& words) : words_(words) {}

  Options Parse() {
    while (at_ < words_.size()) {
      const std::string& word = words_[at_];
      if (word == "--") {
        ++at_;
        break;
      }
      if (!Option(word)) break;
      ++at_;
    }
    for (std::size_t i = at_; i < words_.size(); ++i) {
      if (i > at_) options_.CommandTail += ' ';
      options_.CommandTail += words_[i];
    }
    if (options_.UsageError.empty()) Fault(Conflict());
    if (options_.UsageError.empty() && !refusal_.empty()) {
      options_.UsageError = refusal_;
      options_.Refused = true;
    }
    return options_;
  }

 private:
  // Takes the option at the current word (and its argument); false when the word is none and
  // begins the command tail.
  bool Option(const std::string& word) {
    for (const OptionEntry& entry : kOptions) {
      if (word == entry.Long || (!entry.Short.empty() && word == entry.Short)) {
        if (entry.Argument.empty()) return Take(entry, "");
        if (at_ + 1 >= words_.size()) {
          Fault("option " + word + " needs " + std::string(entry.What));
          return true;
        }
        ++at_;
        return Take(entry, words_[at_]);
      }
      if (word.starts_with(std::string(entry.Long) + "=")) {
        if (entry.Argument.empty())
          Fault("option " + std::string(entry.Long) + " takes no argument");
        else
          Take(entry, word.substr(entry.Long.size() + 1));
        return true;
      }
    }
    if (!word.starts_with("-")) return false;
    // A mistyped option must not start a first run in the wrong directory.
    if (!word.starts_with("--")) {
      Fault("unknown option " + word +
            (word == "-m" || word == "-M" ? "; /M selects monochrome" : ""));
      return true;
    }
    Fault("unknown option " + word);
    return true;
  }

  bool Take(const OptionEntry& entry, const std::string& argument) {
    const std::string name(entry.Long);
    if (!entry.Argument.empty() && argument.empty()) {
      Fault("option " + name + " needs " + std::string(entry.What));
    } else if (!entry.Repeatable && std::ranges::count(given_, entry.Long) > 0) {
      Fault("option " + name + " given twice");
    } else {
      std::string refusal;
      entry.Take(options_, argument, refusal);
      if (refusal_.empty()) refusal_ = refusal;
    }
    given_.push_back(entry.Long);
    return true;
  }

  // The first given option of kind `kind`; empty when none is.
  std::string_view FirstOfKind(std::size_t kind) const {
    for (std::string_view given : given_)
      if (std::ranges::count(kKinds[kind], given) > 0) return given;
    return {};
  }

  bool Given(std::string_view option) const { return std::ranges::count(given_, option) > 0; }

  static std::string Together(std::string_view a, std::string_view b) {
    return std::string(a) + " and " + std::string(b) + " cannot go together";
  }

  std::string Conflict() const {
    // Named in the order given: the first option of a kind, and the first of another.
    std::string_view first;
    std::size_t firstKind = 0;
    for (std::string_view given : given_)
      for (std::size_t kind = 0; kind < std::size(kKinds); ++kind) {
        if (std::ranges::count(kKinds[kind], given) == 0) continue;
        if (first.empty()) {
          first = given;
          firstKind = kind;
        } else if (kind != firstKind) {
          return Together(first, given);
        }
      }
    const Options& o = options_;
    if (!o.Edit && !FirstOfKind(kEditKind).empty())
      return "option " + std::string(FirstOfKind(kEditKind)) + " needs --edit NAME";
    if (o.Edit && o.Edits.empty() && !o.Get) return "--edit needs --set, --add, --delete or --get";
    if (o.Get)
      for (std::string_view other :
           {"--set", "--add", "--delete", "--dry-run", "--allow-losses", "--backup"})
        if (Given(other)) return Together("--get", other);
    if (o.List)
      for (std::string_view other : {"--add-file", "--delete-file", "--set-node", "--backup"})
        if (Given(other)) return Together("--list", other);
    // These runs have no screen for a command tail: a word there is most likely an edit whose
    // option was left out, and must not be dropped unsaid.
    for (const std::size_t kind : {kEditKind, kRegistryKind})
      if (const std::string_view first = FirstOfKind(kind);
          !first.empty() && !o.CommandTail.empty())
        return std::string(first) + " takes no words after its options: " + o.CommandTail;
    return "";
  }

  void Fault(const std::string& what) {
    if (options_.UsageError.empty()) options_.UsageError = what;
  }

  const std::vector<std::string>& words_;
  std::size_t at_ = 0;
  Options options_;
  std::vector<std::string_view> given_;  // the options taken, in order
  std::string refusal_;                  // the first value the rules refuse
};

constexpr std::size_t kHelpColumn = 22;
constexpr std::size_t kHelpWidth = 79;

// "  -C DIR, --directory=DIR", "      --print NAME", "  -h, --help".
std::string Synopsis(const OptionEntry& entry) {
  const std::string argument(entry.Argument);
  if (entry.Short.empty())
    return "      " + std::string(entry.Long) + (argument.empty() ? "" : " " + argument);
  if (argument.empty()) return "  " + std::string(entry.Short) + ", " + std::string(entry.Long);
  return "  " + std::string(entry.Short) + " " + argument + ", " + std::string(entry.Long) + "=" +
         argument;
}

std::string OptionLines() {
  std::string out;
  for (const OptionEntry& entry : kOptions) {
    std::string line = Synopsis(entry);
    std::string_view help = entry.Help;
    // A long synopsis stands on a line of its own when its text would not fit beside it.
    std::size_t longest = 0;
    for (std::size_t at = 0; at <= help.size();) {
      const std::size_t end = std::min(help.find('\n', at), help.size());
      longest = std::max(longest, end - at);
      at = end + 1;
    }
    if (line.size() + 2 > kHelpColumn && line.size() + 2 + longest > kHelpWidth) {
      out += line + "\n";
      line.clear();
    }
    line.resize(std::max(kHelpColumn, line.empty() ? 0 : line.size() + 2), ' ');
    for (;;) {
      const std::size_t end = help.find('\n');
      out += line + std::string(help.substr(0, end)) + "\n";
      if (end == std::string_view::npos) break;
      help.remove_prefix(end + 1);
      line = std::string(kHelpColumn, ' ');
    }
  }
  return out;
}

}  // namespace

std::span<const OptionEntry> OptionTable() { return kOptions; }

Options ParseCommandLine(const std::vector<std::string>& words) { return Parser(words).Parse(); }

std::string HelpText() {
  std::string help = R"(Usage: lumeck [OPTION]... [/M]
Edit the control files of the TARNO echomail processor, full screen, in the
current directory.

)" + OptionLines() +
                     R"(  /M                  monochrome: the bar and the fields black on light grey

Options come before any other word; "--" ends them. --set, --add, --delete,
--add-file and --delete-file may be given many times; --edit and its options
do not go with --list, --add-file, --delete-file and --set-node.

Files, all in the current directory: tarno.cue (the list of control files,
up to ten), node.cue (the main network address), and the control files it
lists (tarno.ctl at first). Names are found in any case; a line may end in
CR LF, LF, a lone CR or CR CR LF.

Environment: NO_COLOR set and not empty selects monochrome, as /M does;
ESCDELAY is how many milliseconds a key that begins with Esc may take to
arrive whole (25 when not set).

One Lumeck at a time edits a directory: it holds an flock on the directory
itself, and any other holder keeps it out, so a script can run under
"flock . COMMAND" while it rewrites the files. Runs that write without a
terminal wait for the lock up to five seconds; --check, --print, --get,
--list, --dry-run, --help and --version take no lock. A file changed on
disk since Lumeck read it is not saved over unasked.

Exit status:
)";
  for (const ExitStatusMeaning& meaning : kExitStatuses) {
    const std::string number = std::to_string(meaning.Status);
    help += "  " + number + std::string(3 - std::min<std::size_t>(number.size(), 2), ' ');
    for (const char c : meaning.Text)
      help += c == '\n' ? std::string("\n     ") : std::string(1, c);
    help += '\n';
  }
  help += R"(
See man lumeck for the keys, a first session and what a save does not keep;
in the source tree, man -l docs/lumeck.1.
)";
  return help;
}

bool WantsMonochrome(const Options& options, const char* noColor) {
  return kit::IsMonochromeSwitch(options.CommandTail) || (noColor != nullptr && *noColor != '\0');
}

std::optional<Outcome> RunWithoutTerminal(const Options& options, const Sink& out) {
  if (options.Help) return Outcome{kExitSuccess, HelpText(), ""};
  if (options.Version) return Outcome{kExitSuccess, std::string(kVersionLine) + "\n", ""};
  if (options.Directory && ::chdir(options.Directory->c_str()) != 0)
    return Outcome{
        kExitUsage, "",
        "lumeck: " + text::Printable(*options.Directory) + ": " + std::strerror(errno) + "\n"};
  if (options.Refused)
    return Outcome{kExitUsage, "", "lumeck: " + text::Printable(options.UsageError) + "\n"};
  if (!options.UsageError.empty())
    return Outcome{kExitUsage, "",
                   "lumeck: " + text::Printable(options.UsageError) + "; see lumeck --help\n"};
  if (options.Check) return CheckFiles(out);
  if (options.Print) return PrintControlFile(*options.Print);
  if (options.Edit) return EditWithoutTerminal(options);
  if (options.List || !options.FileEdits.empty() || options.SetNode)
    return EditRegistryWithoutTerminal(options);
  return std::nullopt;
}

}  // namespace lumeck::app

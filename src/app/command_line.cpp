/*
 * Turns the words of the command line into an Options value, writes the help text, and starts the
 * runs that need no terminal. The table kOptions drives the parser, the conflict rules and the
 * option part of the help, so a change to an entry reaches them together. The parser takes words
 * from left to right, stores values through the entry's Take function and remembers which options
 * were given; only then does it check how they combine. Faults are not thrown: the first is kept
 * in UsageError, and RunWithoutTerminal tests it before it looks at any run.
 */
#include "app/command_line.h"

#include <algorithm>

#include "app/check_mode.h"
#include "app/completion_words.h"
#include "app/edit_mode.h"
#include "app/exit_status.h"
#include "app/print_mode.h"
#include "ctlfile/keywords.h"
#include "kit/colour_scheme.h"
#include "text/printable.h"

namespace lumeck::app {

namespace {

// The field is a template argument, so every instance has the same signature and can stand in the
// table's Take column.
template <bool Options::*Field>
void Flag(Options& options, const std::string&, std::string&) {
  options.*Field = true;
}

// Parser::Take turns away an empty argument before it calls this, so a field that holds a value
// holds a non-empty one.
template <std::optional<std::string> Options::*Field>
void Value(Options& options, const std::string& argument, std::string&) {
  options.*Field = argument;
}

// A refused request is still appended. That does no harm because the refusal becomes UsageError,
// and RunWithoutTerminal returns on it before it reaches the edits. The refusal text must be built
// before the push, which moves the request and its Word away.
void TakeEdit(std::string_view option, Options& options, const std::string& argument,
              std::string& refusal) {
  EditRequest request;
  const std::string rule = ParseEditRequest(option, argument, request);
  if (!rule.empty()) refusal = request.Word + ": " + rule;
  options.Edits.push_back(std::move(request));
}
// These wrappers fix the option word, which gives TakeEdit the three-parameter form the table
// calls.
void TakeSet(Options& o, const std::string& a, std::string& r) { TakeEdit("--set", o, a, r); }
void TakeAdd(Options& o, const std::string& a, std::string& r) { TakeEdit("--add", o, a, r); }
void TakeDelete(Options& o, const std::string& a, std::string& r) { TakeEdit("--delete", o, a, r); }

// Additions and deletions share one list, so FileEdits keeps the order in which they were given
// across both options.
void TakeFile(bool add, Options& options, const std::string& argument, std::string& refusal) {
  FileRequest request;
  const std::string rule = ParseFileRequest(add, argument, request);
  if (!rule.empty()) refusal = request.Word + ": " + rule;
  options.FileEdits.push_back(std::move(request));
}
void TakeAddFile(Options& o, const std::string& a, std::string& r) { TakeFile(true, o, a, r); }
void TakeDeleteFile(Options& o, const std::string& a, std::string& r) { TakeFile(false, o, a, r); }

// Checks the keyword while parsing, so an unknown one is refused before a run starts. The argument
// is stored as typed, not as the family found.
void TakeGet(Options& options, const std::string& argument, std::string& refusal) {
  if (ctlfile::FamilyNamed(argument) == nullptr)
    refusal = "--get " + argument + ": no such keyword";
  options.Get = argument;
}

void TakeSetNode(Options& options, const std::string& argument, std::string& refusal) {
  std::string rule;
  // Called only for the rule it reports: the address it returns is dropped, and SetNode keeps the
  // argument as typed.
  NodeAddressFrom(argument, rule);
  if (!rule.empty()) refusal = "--set-node " + argument + ": " + rule;
  options.SetNode = argument;
}

// In the order --help tells them.
constexpr OptionEntry kOptions[] = {
    {.Short = "-C",
     .Long = "--directory",
     .Argument = "DIR",
     .What = "a directory",
     .Help = "work in DIR as if started there",
     .Take = Value<&Options::Directory>},
    {.Long = "--check",
     .Kind = Run::kCheck,
     .Help = "read tarno.cue, node.cue and every listed control file,\n"
             "write nothing, and print NAME:LINE: what for each thing\n"
             "a save would not keep (NAME: what, with no line, for a\n"
             "file not on disk yet, a node.cue without an address and\n"
             "a TARNO.CUE or NODE.CUE beside tarno.cue or node.cue)\n"
             "and NAME:LINE: refused value: why for each value --set\n"
             "or --add would refuse",
     .Take = Flag<&Options::Check>},
    {.Long = "--print",
     .Argument = "NAME",
     .What = "a file name",
     .Kind = Run::kPrint,
     .Help = "write to standard output the bytes that a save of the\n"
             "listed control file NAME would write; write no file",
     .Take = Value<&Options::Print>},
    {.Long = "--backup",
     .Help = "keep each file as NAME~ before a save replaces it",
     .Take = Flag<&Options::Backup>},
    {.Long = "--mouse",
     .Help = "report mouse clicks and the wheel (menus, fields,\n"
             "any-key screens)",
     .Take = Flag<&Options::Mouse>},
    {.Long = "--line-drawing",
     .Help = "boxes and shades from the terminal's line-drawing set,\n"
             "as outside UTF-8: about half the bytes, for slow links",
     .Take = Flag<&Options::LineDrawing>},
    {.Long = "--edit",
     .Argument = "NAME",
     .What = "a file name",
     .Kind = Run::kEdit,
     .Help = "change the listed control file NAME without a terminal,\n"
             "by the options below, in their order, then save it",
     .Take = Value<&Options::Edit>},
    {.Long = "--set",
     .Argument = "KEYWORD=VALUE",
     .What = "KEYWORD=VALUE",
     .Repeatable = true,
     .Kind = Run::kEdit,
     .Needs = "--edit",
     .Acts = true,
     .Help = "NODE=NET/NODE, POINTNET=NUMBER, or a path keyword and\n"
             "its path ('MAILPATH=C:\\MAIL', say)",
     .Take = TakeSet},
    {.Long = "--add",
     .Argument = "KEYWORD=VALUE",
     .What = "KEYWORD=VALUE",
     .Repeatable = true,
     .Kind = Run::kEdit,
     .Needs = "--edit",
     .Acts = true,
     .Help = "AKA=ZONE:NET/NODE or PACKERS=LINE, after the last one",
     .Take = TakeAdd},
    {.Long = "--delete",
     .Argument = "KEYWORD=VALUE",
     .What = "KEYWORD=VALUE",
     .Repeatable = true,
     .Kind = Run::kEdit,
     .Needs = "--edit",
     .Acts = true,
     .Help = "the first AKA line of that address, the first packer\n"
             "line that reads LINE",
     .Take = TakeDelete},
    {.Long = "--get",
     .Argument = "KEYWORD",
     .What = "a keyword",
     .Kind = Run::kEdit,
     .Needs = "--edit",
     .Acts = true,
     .Excludes = "--set --add --delete --dry-run --allow-losses --backup",
     .Help = "print the keyword's value, a line each; exit status 1\n"
             "when it is not defined",
     .Take = TakeGet},
    {.Long = "--values",
     .Kind = Run::kEdit,
     .Needs = "--edit",
     .Acts = true,
     .Excludes = "--set --add --delete --get --dry-run --allow-losses --backup",
     .Help = "print every defined keyword, KEYWORD=VALUE a line each,\n"
             "as --set and --add take them back",
     .Take = Flag<&Options::Values>},
    {.Long = "--dry-run",
     .Kind = Run::kEdit,
     .Needs = "--edit",
     .Help = "print the bytes the save would write; write nothing",
     .Take = Flag<&Options::DryRun>},
    {.Long = "--allow-losses",
     .Kind = Run::kEdit,
     .Needs = "--edit",
     .Help = "save even what loses lines the file holds (--check\n"
             "names them; the first ten are told on standard error);\n"
             "without it such a save is refused",
     .Take = Flag<&Options::AllowLosses>},
    {.Long = "--list",
     .Kind = Run::kRegistry,
     .Excludes = "--add-file --delete-file --set-node --backup",
     .Help = "print the listed control files, one a line",
     .Take = Flag<&Options::List>},
    {.Long = "--get-node",
     .Kind = Run::kRegistry,
     .Excludes = "--list --add-file --delete-file --set-node --backup",
     .Help = "print node.cue's address as NET/NODE; exit status 1\n"
             "when it holds none",
     .Take = Flag<&Options::GetNode>},
    {.Long = "--add-file",
     .Argument = "NAME",
     .What = "a file name",
     .Repeatable = true,
     .Kind = Run::kRegistry,
     .Help = "add NAME to the list of control files",
     .Take = TakeAddFile},
    {.Long = "--delete-file",
     .Argument = "NAME",
     .What = "a file name",
     .Repeatable = true,
     .Kind = Run::kRegistry,
     .Help = "take NAME off the list (the file stays on disk)",
     .Take = TakeDeleteFile},
    {.Long = "--set-node",
     .Argument = "NET/NODE",
     .What = "NET/NODE",
     .Kind = Run::kRegistry,
     .Help = "write the main address to node.cue",
     .Take = TakeSetNode},
    {.Short = "-h",
     .Long = "--help",
     .Help = "show this help and end",
     .Take = Flag<&Options::Help>},
    {.Short = "-V",
     .Long = "--version",
     .Help = "show the version and end",
     .Take = Flag<&Options::Version>},
    {.Long = "--completion-words", .Take = Flag<&Options::CompletionWords>, .Hidden = true},
};

// Compares long names only. Conflict and TogetherProse use the result without a null test, so
// every Needs in the table must be spelled exactly like the Long name of an entry.
const OptionEntry* EntryNamed(std::string_view option) {
  for (const OptionEntry& entry : kOptions)
    if (entry.Long == option) return &entry;
  return nullptr;
}

// The blank-separated words of `text`, in order.
std::vector<std::string_view> WordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    // Without a further blank, find gives npos and min turns it into the end of the text. The test
    // below drops the empty words that doubled, leading or trailing blanks would make.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// "a", "a or b", "a, b or c" (with `last` as "or" or "and").
std::string Listed(const std::vector<std::string_view>& names, std::string_view last) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // For three names and "or", the second gets ", " in front and the third " or ", which makes
    // "a, b or c".
    if (i > 0) out += i + 1 == names.size() ? " " + std::string(last) + " " : ", ";
    out += names[i];
  }
  return out;
}

// The options that can do the work of `entry` (its Acts options); empty for most.
std::vector<std::string_view> ActsOf(const OptionEntry& entry) {
  std::vector<std::string_view> acts;
  // For --edit this gives --set, --add, --delete, --get and --values. --dry-run and --allow-losses
  // need --edit too, but they are no Acts, so they do not count as work for it.
  for (const OptionEntry& other : kOptions)
    if (other.Acts && other.Needs == entry.Long) acts.push_back(other.Long);
  return acts;
}

// Good for one Parse: the position, the options given and the refusal are not reset. It refers to
// the caller's words without copying them, so they must outlive it.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& words) : words_(words) {}

  // A fault does not stop the loop, so later options are still stored. One error is reported in
  // the end: the first fault in the words themselves, else a conflict between options, else the
  // first refused value.
  Options Parse() {
    while (at_ < words_.size()) {
      const std::string& word = words_[at_];
      // The "--" itself is dropped. What follows belongs to the command tail even when it begins
      // with a dash.
      if (word == "--") {
        ++at_;
        break;
      }
      // The position stays on the word that is no option, so the tail below begins with it.
      if (!Option(word)) break;
      // When the argument was a word of its own, Option has already moved to it, and this step
      // passes it.
      ++at_;
    }
    for (std::size_t i = at_; i < words_.size(); ++i) {
      if (i > at_) options_.CommandTail += ' ';
      options_.CommandTail += words_[i];
    }
    // Needs the finished CommandTail, which one of the rules reads. Without a conflict the answer
    // is empty, and Fault then leaves UsageError empty.
    if (options_.UsageError.empty()) Fault(Conflict());
    if (options_.UsageError.empty() && !refusal_.empty()) {
      options_.UsageError = refusal_;
      // Tells a refused value from a misused option; RunWithoutTerminal leaves out the pointer to
      // --help for it.
      options_.Refused = true;
    }
    return options_;
  }

 private:
  // Takes the option at the current word (and its argument); false when the word is none and
  // begins the command tail.
  bool Option(const std::string& word) {
    for (const OptionEntry& entry : kOptions) {
      // The test for an empty Short matters: an empty word on the command line would otherwise
      // match the first entry that has no short form.
      if (word == entry.Long || (!entry.Short.empty() && word == entry.Short)) {
        if (entry.Argument.empty()) return Take(entry, "");
        if (at_ + 1 >= words_.size()) {
          Fault("option " + word + " needs " + std::string(entry.What));
          return true;
        }
        // The next word is the argument whatever it looks like: "--print --check" asks for a file
        // named --check.
        ++at_;
        return Take(entry, words_[at_]);
      }
      // The "=" is part of the comparison, so --set-node=1/2 is not taken for --set. Only the
      // first "=" divides: --set=NODE=1/2 gives the argument NODE=1/2. Short forms have no such
      // spelling, and -C=DIR ends as an unknown option.
      if (word.starts_with(std::string(entry.Long) + "=")) {
        if (entry.Argument.empty())
          Fault("option " + std::string(entry.Long) + " takes no argument");
        else
          Take(entry, word.substr(entry.Long.size() + 1));
        return true;
      }
    }
    // /M has no dash and so begins the tail, where WantsMonochrome looks for it. A lone "-" does
    // have one and is reported as unknown.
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

  // Returns true even after a fault, because the word was an option and must not begin the command
  // tail.
  bool Take(const OptionEntry& entry, const std::string& argument) {
    const std::string name(entry.Long);
    if (!entry.Argument.empty() && argument.empty()) {
      Fault("option " + name + " needs " + std::string(entry.What));
    } else if (!entry.Repeatable && Given(entry.Long)) {
      Fault("option " + name + " given twice");
    } else {
      std::string refusal;
      // A refused value does not become UsageError yet, so that a conflict found later is told in
      // its place.
      entry.Take(options_, argument, refusal);
      if (refusal_.empty()) refusal_ = refusal;
    }
    // Must come after the test for a repeated option; an option recorded earlier would find itself
    // and count as given twice.
    given_.push_back(&entry);
    return true;
  }

  // Entries are compared by long name, so -C and --directory count as the same option.
  bool Given(std::string_view option) const {
    return std::ranges::any_of(given_,
                               [option](const OptionEntry* e) { return e->Long == option; });
  }

  static std::string Together(std::string_view a, std::string_view b) {
    return std::string(a) + " and " + std::string(b) + " cannot go together";
  }

  // Each told in the order the options were given: the first option of a run and the first of
  // another; an option without the one it needs; an option none of whose acts is given; an
  // option with one it excludes; a command tail after options of a run that takes none.
  std::string Conflict() const {
    const OptionEntry* first = nullptr;
    for (const OptionEntry* given : given_) {
      // Options of this kind go with every run, so they neither set the first kind nor clash with
      // it.
      if (given->Kind == Run::kAny) continue;
      if (first == nullptr) {
        first = given;
      } else if (given->Kind != first->Kind) {
        return Together(first->Long, given->Long);
      }
    }
    // Reads, for instance, "option --set needs --edit NAME", the last word being the Argument of
    // the entry needed.
    for (const OptionEntry* given : given_)
      if (!given->Needs.empty() && !Given(given->Needs))
        return "option " + std::string(given->Long) + " needs " + std::string(given->Needs) + " " +
               std::string(EntryNamed(given->Needs)->Argument);
    // "--edit a.ctl --dry-run" stops here with "--edit needs --set, --add, --delete, --get or
    // --values". An option that no Acts entry needs has an empty list and passes.
    for (const OptionEntry* given : given_)
      if (const std::vector<std::string_view> acts = ActsOf(*given);
          !acts.empty() && std::ranges::none_of(acts, [this](auto a) { return Given(a); }))
        return std::string(given->Long) + " needs " + Listed(acts, "or");
    // All given options are visited, so it is enough for one of a pair to name the other. "--set"
    // followed by "--get" is caught at --get and told as "--get and --set cannot go together".
    for (const OptionEntry* given : given_)
      for (std::string_view other : WordsOf(given->Excludes))
        if (Given(other)) return Together(given->Long, other);
    for (const OptionEntry* given : given_)
      if (!TakesCommandTail(given->Kind) && !options_.CommandTail.empty())
        return std::string(given->Long) +
               " takes no words after its options: " + options_.CommandTail;
    return "";
  }

  void Fault(const std::string& what) {
    // Later faults are dropped, so the user reads about the earliest one.
    if (options_.UsageError.empty()) options_.UsageError = what;
  }

  const std::vector<std::string>& words_;
  std::size_t at_ = 0;
  Options options_;
  // The pointers lead into kOptions, which lives for the whole program.
  std::vector<const OptionEntry*> given_;  // the options taken, in order
  std::string refusal_;                    // the first value the rules refuse
};

// The column where help text starts, counted from 0, unless a longer synopsis pushes its first
// line to the right.
constexpr std::size_t kHelpColumn = 22;
// Used only to decide whether a synopsis gets its own line. The help text is not wrapped to it:
// its line breaks are those written in the table.
constexpr std::size_t kHelpWidth = 79;

// "  -C DIR, --directory=DIR", "      --print NAME", "  -h, --help".
std::string Synopsis(const OptionEntry& entry) {
  const std::string argument(entry.Argument);
  // Six blanks take the place of "  -h, ", so long names line up with and without a short form.
  if (entry.Short.empty())
    return "      " + std::string(entry.Long) + (argument.empty() ? "" : " " + argument);
  if (argument.empty()) return "  " + std::string(entry.Short) + ", " + std::string(entry.Long);
  return "  " + std::string(entry.Short) + " " + argument + ", " + std::string(entry.Long) + "=" +
         argument;
}

constexpr std::size_t kProseWidth = 76;

// Words joined by blanks, broken into lines of at most kProseWidth characters.
std::string Wrapped(std::string_view prose) {
  std::string out;
  std::string line;
  for (std::string_view word : WordsOf(prose)) {
    // The 1 is the blank between words: a line of 70 characters still takes a word of 5, which
    // makes 76, but not one of 6. A word longer than the limit stands alone on a line that exceeds
    // it.
    if (!line.empty() && line.size() + 1 + word.size() > kProseWidth) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + std::string(word);
  }
  return out + line + "\n";
}

// Which options go together, as the entries say: those given many times, and for each option
// others need, that it and they do not go with the runs of several options of other kinds (a
// run of one option plainly stands alone).
std::string TogetherProse() {
  std::vector<std::string_view> repeatable;
  std::vector<std::string_view> needed;
  for (const OptionEntry& entry : kOptions) {
    if (entry.Repeatable) repeatable.push_back(entry.Long);
    // Several entries need the same option; the count keeps it to one mention, at its first place
    // in the table.
    if (!entry.Needs.empty() && std::ranges::count(needed, entry.Needs) == 0)
      needed.push_back(entry.Needs);
  }
  auto ofKind = [](Run kind) {
    return std::ranges::count_if(kOptions, [kind](const OptionEntry& e) { return e.Kind == kind; });
  };
  std::string prose = "Options come before any other word; \"--\" ends them. " +
                      Listed(repeatable, "and") + " may be given many times";
  for (std::string_view option : needed) {
    // For --edit, the options from --list to --set-node are named, since their kind has several
    // entries. --check and --print, each the only one of its kind, are left out.
    const Run kind = EntryNamed(option)->Kind;
    std::vector<std::string_view> apart;
    for (const OptionEntry& entry : kOptions)
      if (entry.Kind != Run::kAny && entry.Kind != kind && ofKind(entry.Kind) > 1)
        apart.push_back(entry.Long);
    prose += "; " + std::string(option) + " and its options do not go with " + Listed(apart, "and");
  }
  return prose + ".";
}

std::string OptionLines() {
  std::string out;
  for (const OptionEntry& entry : kOptions) {
    // A hidden option is still parsed like the others; it is missing only from the help.
    if (entry.Hidden) continue;
    std::string line = Synopsis(entry);
    std::string_view help = entry.Help;
    // A long synopsis stands on a line of its own when its text would not fit beside it.
    std::size_t longest = 0;
    // Finds the longest line of the help text. The last line has no newline, so min gives the end
    // of the text, and the step past it ends the loop.
    for (std::size_t at = 0; at <= help.size();) {
      const std::size_t end = std::min(help.find('\n', at), help.size());
      longest = std::max(longest, end - at);
      at = end + 1;
    }
    // "      --set KEYWORD=VALUE" has 25 characters; with two blanks and its longest help line of
    // 53 it would reach 80, so it stands alone. "      --delete-file NAME" has 24 and its text 47,
    // 73 in all, so they share a line although the text starts beyond kHelpColumn.
    if (line.size() + 2 > kHelpColumn && line.size() + 2 + longest > kHelpWidth) {
      out += line + "\n";
      line.clear();
    }
    // Pads to the help column, or leaves two blanks after a synopsis that reaches further. A line
    // emptied above becomes blanks only.
    line.resize(std::max(kHelpColumn, line.empty() ? 0 : line.size() + 2), ' ');
    for (;;) {
      const std::size_t end = help.find('\n');
      out += line + std::string(help.substr(0, end)) + "\n";
      if (end == std::string_view::npos) break;
      help.remove_prefix(end + 1);
      // Further lines start at kHelpColumn even when a long synopsis pushed the first one to the
      // right.
      line = std::string(kHelpColumn, ' ');
    }
  }
  return out;
}

}  // namespace

// A view of the static table, not a copy, so it stays valid for the whole run.
std::span<const OptionEntry> OptionTable() { return kOptions; }

Options ParseCommandLine(const std::vector<std::string>& words) { return Parser(words).Parse(); }

std::string HelpText() {
  std::string help = R"(Usage: lumeck [OPTION]... [/M]
Edit the control files of the TARNO echomail processor, full screen, in the
current directory.

)" + OptionLines() +
                     R"(  /M                  monochrome: the bar and the fields black on light grey

)" + Wrapped(TogetherProse()) +
                     R"(
An edit that finds the file as it asks changes nothing, and a run whose
edits change nothing writes nothing. Each run that changes files prints
"saved NAME" for each file it wrote and "unchanged NAME" for each that
needed nothing, and nothing else on standard output.

Files, all in the current directory: tarno.cue (the list of control files,
up to ten), node.cue (the main network address), and the control files it
lists (tarno.ctl at first). Names are found in any case; a line may end in
CR LF, LF, a lone CR or CR CR LF.

Environment: NO_COLOR set and not empty selects monochrome, as /M does;
ESCDELAY is how many milliseconds a key that begins with Esc may take to
arrive whole (25 when not set).

One Lumeck at a time edits a directory: it holds an flock on the directory
itself, and any other holder keeps it out, so a script can run under
"flock . COMMAND" while it rewrites the files; the runs without a terminal
inside it go on under its lock. Runs that write without a terminal wait for
the lock up to five seconds; --check, --print, --get, --values, --list,
--get-node, --dry-run, --help and --version take no lock. A directory that
cannot be read cannot be locked: no run writes there. A file changed on
disk since Lumeck read it is not saved over unasked.

Exit status:
)";
  for (const ExitStatusMeaning& meaning : kExitStatuses) {
    const std::string number = std::to_string(meaning.Status);
    // One digit gets two blanks and two digits get one, so the text starts in column 5, where the
    // five blanks after a newline put the further lines. The min keeps the unsigned subtraction
    // from wrapping for a longer number.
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

// The switch is looked for in the whole joined tail, not in its separate words. noColor may be
// null; an empty string counts as not set.
bool WantsMonochrome(const Options& options, const char* noColor) {
  return kit::IsMonochromeSwitch(options.CommandTail) || (noColor != nullptr && *noColor != '\0');
}

// Does not look at UsageError. As parsing goes on after a fault, a line with both --help and a
// misspelled option still gets the help from here. With several of the three given, help wins over
// version, and version over the completion words.
std::optional<Outcome> HelpOrVersion(const Options& options) {
  if (options.Help) return Outcome{kExitSuccess, HelpText(), ""};
  if (options.Version) return Outcome{kExitSuccess, std::string(kVersionLine) + "\n", ""};
  if (options.CompletionWords) return Outcome{kExitSuccess, CompletionWords(), ""};
  return std::nullopt;
}

// Errors come first, since a refused edit or address is still stored in the options. The messages
// quote what the user typed, hence Printable. Conflict has already turned away options of
// different runs, so at most one of the tests below holds. An empty result means that no run
// without a terminal was asked for.
std::optional<Outcome> RunWithoutTerminal(const Options& options, const Sink& out) {
  if (options.Refused)
    return Outcome{kExitUsage, "", "lumeck: " + text::Printable(options.UsageError) + "\n"};
  if (!options.UsageError.empty())
    return Outcome{kExitUsage, "",
                   "lumeck: " + text::Printable(options.UsageError) + "; see lumeck --help\n"};
  if (options.Check) return CheckFiles(out);
  if (options.Print) return PrintControlFile(*options.Print);
  if (options.Edit) return EditWithoutTerminal(options);
  // These are the options of kind kRegistry. A new one must be tested here as well, or its run
  // would fall through to the empty result.
  if (options.List || options.GetNode || !options.FileEdits.empty() || options.SetNode)
    return EditRegistryWithoutTerminal(options);
  return std::nullopt;
}

}  // namespace lumeck::app

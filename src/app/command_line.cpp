#include "app/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/check_mode.h"
#include "app/exit_status.h"
#include "app/print_mode.h"
#include "kit/colour_scheme.h"
#include "text/printable.h"

namespace lumeck::app {

namespace {

constexpr std::string_view kDirectoryEq = "--directory=";
constexpr std::string_view kPrintEq = "--print=";

// The options that take no argument.
struct FlagOption {
  std::string_view Short;  // empty where there is none
  std::string_view Long;
  bool Options::*Field;
};
constexpr FlagOption kFlags[] = {
    {"-h", "--help", &Options::Help}, {"-V", "--version", &Options::Version},
    {"", "--check", &Options::Check}, {"", "--backup", &Options::Backup},
    {"", "--mouse", &Options::Mouse}, {"", "--line-drawing", &Options::LineDrawing}};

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
    if (options_.Check && options_.Print) Fault("--check and --print cannot go together");
    return options_;
  }

 private:
  // Takes the option at the current word (and its argument); false when the word is none and
  // begins the command tail.
  bool Option(const std::string& word) {
    for (const FlagOption& flag : kFlags)
      if (word == flag.Long || (!flag.Short.empty() && word == flag.Short))
        return Flag(options_.*flag.Field, word);
    if (word == "-C" || word == "--directory")
      return Argument(options_.Directory, word, "a directory");
    if (word.starts_with(kDirectoryEq))
      return Value(options_.Directory, word, word.substr(kDirectoryEq.size()), "a directory");
    if (word == "--print") return Argument(options_.Print, word, "a file name");
    if (word.starts_with(kPrintEq))
      return Value(options_.Print, word, word.substr(kPrintEq.size()), "a file name");
    if (!word.starts_with("-")) return false;
    // A mistyped option must not start a first run in the wrong directory.
    if (!word.starts_with("--")) {
      Fault("unknown option " + word +
            (word == "-m" || word == "-M" ? "; /M selects monochrome" : ""));
      return true;
    }
    const std::string name = word.substr(0, word.find('='));
    for (const FlagOption& flag : kFlags)
      if (name == flag.Long) {
        Fault("option " + name + " takes no argument");
        return true;
      }
    Fault("unknown option " + word);
    return true;
  }

  bool Flag(bool& flag, const std::string& word) {
    if (flag) Fault("option " + word + " given twice");
    flag = true;
    return true;
  }

  // An option whose argument is the next word.
  bool Argument(std::optional<std::string>& slot, const std::string& word, const char* what) {
    if (at_ + 1 >= words_.size()) {
      Fault("option " + word + " needs " + what);
      return true;
    }
    ++at_;
    return Value(slot, word, words_[at_], what);
  }

  bool Value(std::optional<std::string>& slot, const std::string& word, const std::string& value,
             const char* what) {
    const std::string name = word.substr(0, word.find('='));
    if (value.empty()) {
      Fault("option " + name + " needs " + what);
    } else if (slot) {
      Fault("option " + name + " given twice");
    } else {
      slot = value;
    }
    return true;
  }

  void Fault(const std::string& what) {
    if (options_.UsageError.empty()) options_.UsageError = what;
  }

  const std::vector<std::string>& words_;
  std::size_t at_ = 0;
  Options options_;
};

}  // namespace

Options ParseCommandLine(const std::vector<std::string>& words) { return Parser(words).Parse(); }

std::string HelpText() {
  std::string help = R"(Usage: lumeck [OPTION]... [/M]
Edit the control files of the TARNO echomail processor, full screen, in the
current directory.

  -C DIR, --directory=DIR  work in DIR as if started there
      --check         read tarno.cue, node.cue and every listed control file,
                      write nothing, and print NAME:LINE: what for each thing
                      a save would not keep (NAME: what, with no line, for a
                      file not on disk yet and a node.cue without an address)
      --print NAME    write to standard output the bytes that a save of the
                      listed control file NAME would write; write no file
      --backup        keep each file as NAME~ before a save replaces it
      --mouse         report mouse clicks and the wheel (menus, fields,
                      any-key screens)
      --line-drawing  boxes and shades from the terminal's line-drawing set,
                      as outside UTF-8: about half the bytes, for slow links
  -h, --help          show this help and end
  -V, --version       show the version and end
  /M                  monochrome: the bar and the fields black on light grey

Options come before any other word; "--" ends them.

Files, all in the current directory: tarno.cue (the list of control files,
up to ten), node.cue (the main network address), and the control files it
lists (tarno.ctl at first). Names are found in any case; a line may end in
CR LF, LF or a lone CR.

Environment: NO_COLOR set and not empty selects monochrome, as /M does;
ESCDELAY is how many milliseconds a key that begins with Esc may take to
arrive whole (25 when not set).

One Lumeck at a time edits a directory: it holds an flock on the directory
itself, and any other holder keeps it out, so a script can run under
"flock . COMMAND" while it rewrites the files. --check, --print, --help and
--version take no lock. A file changed on disk since Lumeck read it is not
saved over unasked.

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
  if (!options.UsageError.empty())
    return Outcome{kExitUsage, "",
                   "lumeck: " + text::Printable(options.UsageError) + "; see lumeck --help\n"};
  if (options.Check) return CheckFiles(out);
  if (options.Print) return PrintControlFile(*options.Print);
  return std::nullopt;
}

}  // namespace lumeck::app

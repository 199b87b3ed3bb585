/*
 * Checks the way from the words of a command line to what the program prints and returns. Most
 * tests are tables: a line is split into words, parsed, and the resulting options or usage error
 * compared with the expected text. Others run the options that need no terminal, in the order main
 * uses, and check that nothing is written. The last ones hold the option table to its own rules
 * and compare it with the help text, the README and the man page, which are read from the source
 * tree.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace lumeck::app {
namespace {

// Splits at white space with no quoting, so a table line can hold neither an empty word nor a word
// with a blank in it. The empty line gives no words at all, which is a run without arguments.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A short picture of the options, so that a table can say what each command line gives.
std::string Picture(const Options& o) {
  std::string out;
  // The flags come out in this fixed order and not as typed: "-C d --backup --mouse /M" gives
  // "backup mouse dir=d tail='/M'". The expected texts in the table have to follow it.
  if (o.Help) out += "help ";
  if (o.Version) out += "version ";
  if (o.Check) out += "check ";
  if (o.Backup) out += "backup ";
  if (o.Mouse) out += "mouse ";
  if (o.LineDrawing) out += "line-drawing ";
  // An optional that is not set leaves no trace, so a directory or file name that turns up unasked
  // makes the texts differ.
  if (o.Directory) out += "dir=" + *o.Directory + " ";
  if (o.Print) out += "print=" + *o.Print + " ";
  // Written even when empty, and in quotes, so that each picture states the tail.
  out += "tail='" + o.CommandTail + "'";
  // Shown only when there is an error, so the table of good command lines also checks that none of
  // them is refused.
  if (!o.UsageError.empty()) out += " error='" + o.UsageError + "'";
  return out;
}

// The tail keeps the words as typed, joined by blanks and with their case. The first word that is
// not an option starts it; a "--" that ends the options is itself dropped.
TEST(ParseCommandLine, OptionsThenTheCommandTail) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "tail=''"},
      {"/M", "tail='/M'"},
      {"/m extra words", "tail='/m extra words'"},
      {"-h", "help tail=''"},
      {"--help", "help tail=''"},
      {"-V", "version tail=''"},
      {"--version", "version tail=''"},
      {"--check", "check tail=''"},
      {"--backup /M", "backup tail='/M'"},
      {"--mouse", "mouse tail=''"},
      {"--line-drawing /M", "line-drawing tail='/M'"},
      {"-C /srv/tarno", "dir=/srv/tarno tail=''"},
      {"--directory=/srv/tarno /M", "dir=/srv/tarno tail='/M'"},
      {"--directory /srv/tarno", "dir=/srv/tarno tail=''"},
      {"--print tarno.ctl", "print=tarno.ctl tail=''"},
      {"--print=TARNO.CTL", "print=TARNO.CTL tail=''"},
      {"-C d --backup --mouse /M", "backup mouse dir=d tail='/M'"},
      // Options only before the first other word; "--" ends them.
      {"/M --help", "tail='/M --help'"},
      {"-- --help", "tail='--help'"},
      {"-- -M", "tail='-M'"},
      {"/M -x", "tail='/M -x'"},
      {"--backup -- -C x", "backup tail='-C x'"},
      {"-C --check", "dir=--check tail=''"},  // the argument is the next word, whatever it is
  };
  // Picture returns a std::string, so this compares characters and not the addresses of two
  // literals.
  for (const auto& [line, picture] : cases)
    EXPECT_EQ(Picture(ParseCommandLine(Words(line))), picture) << line;
}

// A missing argument is told with the name as typed, -C or --directory, but a repeated option with
// its long name, as "-h --help" shows. Short options cannot be run together: -hV is one unknown
// option.
TEST(ParseCommandLine, UsageErrors) {
  const std::pair<const char*, const char*> cases[] = {
      {"--chek", "unknown option --chek"},
      {"--backup --colour=mono /M", "unknown option --colour=mono"},
      {"--Help", "unknown option --Help"},
      {"---", "unknown option ---"},
      {"--check=yes", "option --check takes no argument"},
      {"--help=x", "option --help takes no argument"},
      {"-C", "option -C needs a directory"},
      {"--directory", "option --directory needs a directory"},
      {"--directory=", "option --directory needs a directory"},
      {"--print", "option --print needs a file name"},
      {"--print=", "option --print needs a file name"},
      {"--check --check", "option --check given twice"},
      {"-h --help", "option --help given twice"},
      {"--mouse --mouse", "option --mouse given twice"},
      {"--backup --backup", "option --backup given twice"},
      {"-C a --directory=b", "option --directory given twice"},
      {"--print a --print b", "option --print given twice"},
      {"--check --print a", "--check and --print cannot go together"},
      {"--chek --check --check", "unknown option --chek"},  // the first fault is told
      // One dash: a mistyped option, never a command tail that starts a first run.
      {"-help", "unknown option -help"},
      {"-v", "unknown option -v"},
      {"-x --check", "unknown option -x"},
      {"-hV", "unknown option -hV"},
      {"-", "unknown option -"},
      {"--backup -c", "unknown option -c"},
      {"-M", "unknown option -M; /M selects monochrome"},
      {"-m", "unknown option -m; /M selects monochrome"},
  };
  for (const auto& [line, error] : cases)
    EXPECT_EQ(ParseCommandLine(Words(line)).UsageError, error) << line;
}

// The second argument is the value of NO_COLOR, with a null pointer for a variable that is not
// set. The switch counts in either case of the letter, but -M after "--" is plain tail text and
// selects nothing.
TEST(WantsMonochrome, TheSwitchOrNoColor) {
  EXPECT_TRUE(WantsMonochrome(ParseCommandLine({"/M"}), nullptr));
  EXPECT_TRUE(WantsMonochrome(ParseCommandLine({"--backup", "/m"}), nullptr));
  EXPECT_FALSE(WantsMonochrome(ParseCommandLine({"--", "-M"}), nullptr));
  EXPECT_FALSE(WantsMonochrome(ParseCommandLine({}), nullptr));
  EXPECT_FALSE(WantsMonochrome(ParseCommandLine({}), ""));
  EXPECT_TRUE(WantsMonochrome(ParseCommandLine({}), "1"));
  EXPECT_TRUE(WantsMonochrome(ParseCommandLine({"/MX"}), "0"));  // any text but the empty one
}

// Covers which options need, exclude or follow one another. The order typed does not decide how a
// clash is worded: "--dry-run --edit a --get NODE" names --get first. Words left over after the
// options are quoted whole, even when they look like options themselves.
TEST(ParseCommandLine, KindsOfRunAndTheirOptions) {
  const std::pair<const char*, const char*> cases[] = {
      {"--edit a", "--edit needs --set, --add, --delete, --get or --values"},
      {"--set POINTNET=1", "option --set needs --edit NAME"},
      {"--dry-run --edit a --get NODE", "--get and --dry-run cannot go together"},
      {"--allow-losses", "option --allow-losses needs --edit NAME"},
      {"--edit a --get NODE --set POINTNET=1", "--get and --set cannot go together"},
      {"--edit a --get NODE --backup", "--get and --backup cannot go together"},
      {"--edit a --get NODE --get AKA", "option --get given twice"},
      {"--edit a --edit b --get NODE", "option --edit given twice"},
      {"--edit a --set POINTNET=1 --add-file b", "--edit and --add-file cannot go together"},
      {"--list --edit a --get NODE", "--list and --edit cannot go together"},
      {"--check --edit a --get NODE", "--check and --edit cannot go together"},
      {"--set-node 1/2 --print a", "--set-node and --print cannot go together"},
      {"--list --add-file a", "--list and --add-file cannot go together"},
      {"--list --backup", "--list and --backup cannot go together"},
      {"--list --list", "option --list given twice"},
      {"--set-node 1/2 --set-node 1/3", "option --set-node given twice"},
      {"--edit", "option --edit needs a file name"},
      {"--edit a --set", "option --set needs KEYWORD=VALUE"},
      {"--dry-run=yes", "option --dry-run takes no argument"},
      // A word after the options would be an edit dropped without a word.
      {"--edit a --set POINTNET=1 AKA=1:1/1", "--edit takes no words after its options: AKA=1:1/1"},
      {"--add-file a -- --delete-file b",
       "--add-file takes no words after its options: --delete-file b"},
      {"--list /M", "--list takes no words after its options: /M"},
      // The syntax first, then the kinds of run, then the values.
      {"--edit a --set POINTNET=x --chek", "unknown option --chek"},
      {"--set POINTNET=x", "option --set needs --edit NAME"},
      {"--edit a --set POINTNET=x --set POINTNET=y",
       "--set POINTNET=x: a pointnet number is 1 to 5 digits"},
  };
  for (const auto& [line, error] : cases)
    EXPECT_EQ(ParseCommandLine(Words(line)).UsageError, error) << line;
  // Keywords are given in small letters here for two of the edits, and the four edits must come
  // out in the order typed, whatever their verbs.
  const Options many = ParseCommandLine(
      Words("--edit a --set mailpath=c:\\m --add AKA=1:1/1 --delete packers=x --set NODE=1/1"));
  EXPECT_EQ(many.UsageError, "");
  // An ASSERT, because the lines below index up to 3 and would read past the end of a shorter
  // list.
  ASSERT_EQ(many.Edits.size(), 4u);
  // Word keeps the text as typed, small letters included, while Family leads to the keyword in
  // capitals. The refusal messages quote the first of these.
  EXPECT_EQ(many.Edits[0].Word, "--set mailpath=c:\\m");
  EXPECT_EQ(many.Edits[0].Family->Name, std::string("MAILPATH"));
  EXPECT_EQ(many.Edits[2].What, EditRequest::Verb::kDelete);
  EXPECT_EQ(many.Edits[3].Value, "1/1");
}

// HelpOrVersion is asked first and RunWithoutTerminal only when it has nothing to tell. Either
// gives an Outcome when the run ends there, and none when the program has to go on to the
// terminal.
TEST(RunWithoutTerminal, OrderOfWork) {
  test::TempDir dir;
  const std::string unknown = "lumeck: unknown option --chek; see lumeck --help\n";
  struct Case {
    const char* line;
    int status;
    std::string out, err;
  } cases[] = {
      {"--help", 0, HelpText(), ""},
      {"-V", 0, "lumeck 1.0\n", ""},
      {"--chek", 2, "", unknown},
      // --help and --version win over every other option, and over faults of the others.
      {"--check --print a --help", 0, HelpText(), ""},
      {"--chek -V", 0, "lumeck 1.0\n", ""},
      {"--version --help", 0, HelpText(), ""},
      // --help and --version win over a directory -C cannot enter too (main enters it after
      // them and before the rest: tests/e2e/test_command_line.sh).
      {"-C missing --help", 0, HelpText(), ""},
      {"-C plain -V", 0, "lumeck 1.0\n", ""},
      {"-M", 2, "", "lumeck: unknown option -M; /M selects monochrome; see lumeck --help\n"},
  };
  // A regular file, so that "-C plain" names something that exists but is no directory; "missing"
  // is not there at all.
  dir.Write("plain", "x");
  // As main runs them.
  auto run = [](const Options& options) {
    const std::optional<Outcome> told = HelpOrVersion(options);
    return told ? told : RunWithoutTerminal(options);
  };
  for (const Case& c : cases) {
    const std::optional<Outcome> outcome = run(ParseCommandLine(Words(c.line)));
    // Stops the test here, since the lines below dereference the outcome and an empty optional
    // must not be.
    ASSERT_TRUE(outcome.has_value()) << c.line;
    EXPECT_EQ(outcome->Status, c.status) << c.line;
    EXPECT_EQ(outcome->Out, c.out) << c.line;
    EXPECT_EQ(outcome->Err, c.err) << c.line;
  }
  // Runs that go on to the terminal have no outcome yet. "-- --chek" is among them because the
  // word is tail text after "--", and "-C plain" because neither function called here enters the
  // directory.
  for (const char* line : {"", "/M", "--backup", "--mouse /M", "-- --chek", "-C plain"})
    EXPECT_FALSE(run(ParseCommandLine(Words(line))).has_value()) << line;
  EXPECT_EQ(dir.Listing(), "plain\n") << "nothing written";
}

TEST(HelpText, NamesEveryOptionAndFitsTheScreen) {
  const std::string help = HelpText();
  for (const char* word : {"-C DIR", "--directory=DIR", "--check", "--print NAME", "--backup",
                           "--mouse", "--line-drawing", "-h, --help", "-V, --version", "/M",
                           "NO_COLOR", "tarno.cue", "node.cue", "Exit status", "man lumeck"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
  // At most 79 characters leave the last column of an 80-column screen free. The count is of
  // bytes, so a character of several bytes would count more than once.
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

// What --help says of which options go together is made from the entries.
TEST(HelpText, TellsWhichOptionsGoTogether) {
  // The raw string starts and ends with a line feed, so the paragraph must stand on lines of its
  // own and be wrapped exactly as here. A change to what the entries exclude changes this text
  // too.
  EXPECT_NE(HelpText().find(R"(
Options come before any other word; "--" ends them. --set, --add, --delete,
--add-file and --delete-file may be given many times; --edit and its options
do not go with --list, --get-node, --add-file, --delete-file and --set-node.
)"),
            std::string::npos);
}

// What an entry needs or excludes is another entry: a misspelt name would be a rule that never
// holds.
TEST(OptionTable, NeedsAndExcludesNameEntries) {
  // Compares with the long name only, dashes included, so Needs and Excludes have to use that form
  // and never the short one.
  auto isEntry = [](std::string_view name) {
    for (const OptionEntry& entry : OptionTable())
      if (entry.Long == name) return true;
    return false;
  };
  for (const OptionEntry& entry : OptionTable()) {
    EXPECT_NE(entry.Take, nullptr) << entry.Long;
    EXPECT_TRUE(entry.Needs.empty() || isEntry(entry.Needs)) << entry.Long;
    // An entry marked Acts has to name in Needs the option it acts for.
    EXPECT_TRUE(!entry.Acts || !entry.Needs.empty()) << entry.Long << " acts for nothing";
    // Excludes is one text of names with blanks between them, taken apart here; an empty one gives
    // no words and passes.
    std::istringstream words{std::string(entry.Excludes)};
    for (std::string word; words >> word;) EXPECT_TRUE(isEntry(word)) << entry.Long << ": " << word;
    // Argument and What go together: an entry has both or neither.
    EXPECT_EQ(entry.Argument.empty(), entry.What.empty()) << entry.Long;
  }
}

// The build has to define LUMECK_SOURCE_DIR as a string literal. A file that cannot be opened
// gives an empty string and no error, so the caller must check for that.
std::string ReadSource(const std::string& name) {
  std::ifstream in(std::string(LUMECK_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// `word` stands in `text` as a whole word: "--set" in "--set NODE=1/1", not in "--set-node".
bool HasWord(const std::string& text, const std::string& word) {
  // The dash counts as part of a word, which is what keeps "--set" from matching inside
  // "--set-node". Digits do not count.
  auto inWord = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; };
  // Moves on by one character after a hit that was only part of a word, so that a whole word
  // further on is still found.
  for (std::size_t at = 0; (at = text.find(word, at)) != std::string::npos; ++at) {
    const std::size_t end = at + word.size();
    // The tests for the start and the end of the text come first, so that text[at - 1] and
    // text[end] are read only where there is such a character.
    if ((at == 0 || !inWord(text[at - 1])) && (end == text.size() || !inWord(text[end])))
      return true;
  }
  return false;
}

// Every option --help tells is in the README and the man page too.
TEST(OptionTable, EveryOptionIsInTheReadmeAndTheManPage) {
  const std::string readme = ReadSource("README.md");
  std::string page = ReadSource("docs/lumeck.1");
  // The page writes a dash as backslash and dash. Only the backslash is erased, so its form of
  // --set becomes plain "--set" and HasWord can find it. `at` needs no step, as the text has moved
  // up under it.
  for (std::size_t at = 0; (at = page.find("\\-", at)) != std::string::npos;) page.erase(at, 1);
  // Without these an unreadable file would show up as a long list of missing options.
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(page.empty());
  const std::string help = HelpText();
  for (const OptionEntry& entry : OptionTable()) {
    if (entry.Hidden) continue;  // for the completion alone
    for (std::string_view name : {entry.Short, entry.Long}) {
      // An entry without a short form has nothing to look for.
      if (name.empty()) continue;
      const std::string word(name);
      EXPECT_TRUE(HasWord(help, word)) << word << " in --help";
      EXPECT_TRUE(HasWord(readme, word)) << word << " in README.md";
      EXPECT_TRUE(HasWord(page, word)) << word << " in lumeck.1";
    }
  }
}

}  // namespace
}  // namespace lumeck::app

// --check over small fixtures: one line for each kind of loss, notes, and the exit status.
#include "app/check_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "support/temp_dir.h"

namespace lumeck::app {
namespace {

using Files = std::map<std::string, std::string>;

// The list file holds a count line, then one name to a line, then the byte 26. A case that lists
// two names writes 2 in place of the 1.
const char* const kList = " 1 \r\ntarno.ctl\r\n\x1a";
// The address is padded with blanks to 11 characters: "123/45" and five blanks. The case without
// an address fills the same width with blanks alone.
const char* const kNode = "123/45     \r\n\x1a";

// For the cases about the text of one control file: the two registry files around it are in order,
// so whatever CheckFiles tells comes from `bytes`.
Files WithControlFile(const std::string& bytes) {
  return {{"tarno.cue", kList}, {"node.cue", kNode}, {"tarno.ctl", bytes}};
}

// The cases fill this by position, so the order of the fields matters. `err` and `arrange` come
// last because they have defaults; a case that leaves `err` out still checks that nothing goes to
// the error output.
struct Case {
  const char* name;
  Files files;
  int status;
  std::string out;
  std::string err = "";
  std::function<void()> arrange = [] {};  // run beside the files
};

// The status is 0 when nothing is lost, even if notes are printed, 1 for a loss, and 2 when a file
// cannot be read or the registry cannot be used. 2 outranks 1: with `sub` a directory and a loss
// in notes.ctl, the loss is still told but the status is 2.
TEST(CheckFiles, EachKindOfLossItsLineAndTheExitStatus) {
  const std::string blank50(50, ' ');
  // The cut path is one character too long: DUPPATH, a blank and 43 letters make 51, against a
  // limit of 50. In the names with the byte 9b the literal is split after the escape, because a
  // hex escape takes in each hex digit that follows and would swallow the 2 of "2J".
  const Case cases[] = {
      {"a file as Lumeck writes it",
       WithControlFile("NODE 1/1                 \r\n" + blank50 + "\r\n\x1a"), 0, ""},
      {"a comment", WithControlFile("; hub\r\nNODE 1/1\r\n"), 1,
       "tarno.ctl:1: not kept: a line of no keyword Lumeck edits\n"},
      {"a cut path", WithControlFile("DUPPATH " + std::string(43, 'd') + "\r\n"), 1,
       "tarno.ctl:1: cut to 50 characters\n"},
      {"an 11th AKA line",
       WithControlFile("AKA 1:1/1\r\nAKA 1:1/2\r\nAKA 1:1/3\r\nAKA 1:1/4\r\nAKA 1:1/5\r\n"
                       "AKA 1:1/6\r\nAKA 1:1/7\r\nAKA 1:1/8\r\nAKA 1:1/9\r\nAKA 1:1/10\r\n"
                       "AKA 1:1/11\r\n"),
       1, "tarno.ctl:11: not kept: an 11th AKA line\n"},
      {"a replaced path", WithControlFile("MAILPATH a\r\nNODE 1/1\r\nMAILPATH b\r\n"), 1,
       "tarno.ctl:1: not kept: replaced by the MAILPATH line at line 3\n"},
      {"a repeated NODE line loses nothing", WithControlFile("NODE 1/1\r\nnode 1/1\r\n"), 0, ""},
      {"words after PACKERS and ENDPACKERS",
       WithControlFile("PACKERS hubs\r\n1/1 ARC A\r\nENDPACKERS hubs\r\n"), 1,
       "tarno.ctl:1: not kept: the words after PACKERS\n"
       "tarno.ctl:3: not kept: the words after ENDPACKERS\n"},
      {"text after the byte 26", WithControlFile("NODE 1/1\r\n\x1a old\r\n"), 1,
       "tarno.ctl:2: not kept: the text after the end-of-file byte 26\n"},
      {"blanks and line ends after the byte 26", WithControlFile("NODE 1/1\r\n\x1a \r\n\x1a"), 0,
       ""},
      {"a blank first packer line is kept",
       WithControlFile("PACKERS\r\n\r\n1/1 A\r\nENDPACKERS\r\n"), 0, ""},
      {"a listed file not on disk yet",
       {{"tarno.cue", " 2 \r\ntarno.ctl\r\nnew.ctl\r\n"}, {"node.cue", kNode}, {"tarno.ctl", ""}},
       0,
       "new.ctl: not on disk yet; a save creates it\n"},
      {"the registry's names in another case beside them are passed over, and told",
       {{"tarno.cue", kList},
        {"TARNO.CUE", " 1 \r\nother.ctl\r\n\x1a"},
        {"Tarno.Cue", ""},
        {"node.cue", kNode},
        {"NODE.CUE", "9/9        \r\n\x1a"},
        {"tarno.ctl", "; x\r\n"}},
       1,
       "TARNO.CUE: ignored, tarno.cue is used\nTarno.Cue: ignored, tarno.cue is used\n"
       "NODE.CUE: ignored, node.cue is used\n"
       "tarno.ctl:1: not kept: a line of no keyword Lumeck edits\n"},
      {"a note alone leaves the status as it is",
       {{"tarno.cue", kList}, {"node.cue", kNode}, {"Node.cue", ""}, {"tarno.ctl", ""}},
       0,
       "Node.cue: ignored, node.cue is used\n"},
      {"a node.cue without an address",
       {{"tarno.cue", kList}, {"Node.Cue", "           \r\n\x1a"}, {"tarno.ctl", ""}},
       0,
       "Node.Cue: holds no address; the next start asks for one\n"},
      {"a file listed twice, in two cases, is told once",
       {{"tarno.cue", " 2 \r\ntarno.ctl\r\nTARNO.CTL\r\n"},
        {"node.cue", kNode},
        {"Tarno.Ctl", "; x\r\n"}},
       1,
       "Tarno.Ctl:1: not kept: a line of no keyword Lumeck edits\n"},
      {"no TARNO.CUE",
       {{"node.cue", kNode}},
       2,
       "",
       "lumeck: no TARNO.CUE here: a first run creates it\n"},
      {"TARNO.CUE without node.cue",
       {{"TARNO.CUE", kList}},
       2,
       "",
       "lumeck: node.cue: No such file or directory\n"},
      {"a malformed TARNO.CUE",
       {{"tarno.cue", " 11 \r\n"}, {"node.cue", kNode}},
       2,
       "",
       "lumeck: tarno.cue: Count of names is above 10\n"},
      {"an empty node.cue",
       {{"tarno.cue", kList}, {"node.cue", ""}},
       2,
       "",
       "lumeck: node.cue: Input past end of file\n"},
      {"a listed name that cannot be read; the others are still checked",
       {{"tarno.cue", " 2 \r\nsub\r\nnotes.ctl\r\n"}, {"node.cue", kNode}, {"notes.ctl", ";\r\n"}},
       2,
       "notes.ctl:1: not kept: a line of no keyword Lumeck edits\n",
       "lumeck: sub: Is a directory\n",
       [] { ::mkdir("sub", 0755); }},
      {"a named pipe is never waited on",
       {{"tarno.cue", " 1 \r\npipe.ctl\r\n"}, {"node.cue", kNode}},
       2,
       "",
       "lumeck: pipe.ctl: Not a regular file\n",
       [] { ::mkfifo("pipe.ctl", 0644); }},
      {"a dangling link where a first run would create TARNO.CUE",
       {{"node.cue", kNode}},
       2,
       "",
       "lumeck: tarno.cue: a link that leads nowhere\n",
       [] { ::symlink("/nonexistent/nologin", "tarno.cue"); }},
      {"no TARNO.CUE and node.cue a dangling link",
       {},
       2,
       "",
       "lumeck: node.cue: a link that leads nowhere\n",
       [] { ::symlink("nologin", "node.cue"); }},
      {"a name holding the C1 control CSI is shown escaped",
       {{"tarno.cue",
         " 2 \r\na\x9b"
         "2J.ctl\r\nb\x9b"
         "2J.ctl\r\n"},
        {"node.cue", kNode},
        {"a\x9b"
         "2J.ctl",
         "; x\r\n"}},
       1,
       "a\\x9b2J.ctl:1: not kept: a line of no keyword Lumeck edits\n"
       "b\\x9b2J.ctl: not on disk yet; a save creates it\n"},
      {"a list naming a registry file",
       {{"tarno.cue", " 1 \r\nTarno.Cue\r\n"}, {"node.cue", kNode}},
       2,
       "",
       "lumeck: tarno.cue: Name 1 is a registry file, not a control file\n"},
  };
  // Each case gets a directory of its own, so nothing one case leaves behind can change what the
  // next one finds.
  for (const Case& c : cases) {
    test::TempDir dir;
    // Some cases hold names that differ in case only, such as tarno.cue and TARNO.CUE, so they
    // need a file system that tells the two apart.
    for (const auto& [name, bytes] : c.files) dir.Write(name, bytes);
    // Runs before the listing is taken, so that a directory, pipe or link made here belongs to the
    // state CheckFiles must leave alone. The names are relative: the TempDir has to be the current
    // directory by now.
    c.arrange();
    const std::string listing = dir.Listing();
    const Outcome outcome = CheckFiles();
    EXPECT_EQ(outcome.Status, c.status) << c.name;
    EXPECT_EQ(outcome.Out, c.out) << c.name;
    EXPECT_EQ(outcome.Err, c.err) << c.name;
    // A check must only read. The listing shows a file created or removed; the loop below shows
    // one rewritten under its old name.
    EXPECT_EQ(dir.Listing(), listing) << c.name << ": a file was written";
    for (const auto& [name, bytes] : c.files) EXPECT_EQ(dir.Read(name), bytes) << c.name;
  }
}

// A value the command line would refuse is named by the rule that refuses it there, and counts as
// a loss does.
TEST(CheckFiles, ValuesTheCommandLineWouldRefuse) {
  // Each row gives the same value twice, as a line of the control file and as an option, with the
  // one message both must give. The two path limits come from the same line length of 50: MAILPATH
  // and a blank leave 41 characters, QUICKBBSPATH and a blank leave 37.
  const struct {
    const char* line;
    const char* option;  // the same value given to the command line; none for a line of several
    std::string out;
  } cases[] = {
      {"NODE hello/world", "--set NODE=hello/world",
       "a net or node number is 1 to 5 characters: digits, blanks and full stops"},
      {"NODE 12", "--set NODE=12", "NODE is NET/NODE"},
      {"AKA garbage", "--add AKA=garbage", "an AKA address is ZONE:NET/NODE"},
      {"AKA 1:2/x", "--add AKA=1:2/x", "a zone, net or node number is 1 to 5 digits"},
      {"POINTNET abc", "--set POINTNET=abc", "a pointnet number is 1 to 5 digits"},
      {"MAILPATH c:\\my.dir", "--set MAILPATH=c:\\my.dir",
       "a path is 1 to 41 characters: letters, digits, ':' and '\\'"},
      {"quickbbspath q:\\bbs_1", "--set QUICKBBSPATH=q:\\bbs_1",
       "a path is 1 to 37 characters: letters, digits, ':' and '\\'"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    dir.Write("tarno.cue", kList);
    dir.Write("node.cue", kNode);
    // The DUPPATH line is acceptable and puts the tested line second, so the number 2 in the
    // report shows that lines are counted and not just assumed to be the first.
    dir.Write("tarno.ctl", std::string("DUPPATH D:\r\n") + c.line + "\r\n");
    const Outcome outcome = CheckFiles();
    EXPECT_EQ(outcome.Status, 1) << c.line;
    EXPECT_EQ(outcome.Out, "tarno.ctl:2: refused value: " + c.out + "\n") << c.line;
    // Builds the words a shell would pass: "--set NODE=12" ends up as --edit, tarno.ctl, --set,
    // NODE=12. The --edit is needed, or the parser would complain of its absence before it looked
    // at the value.
    std::vector<std::string> words = {"--edit", "tarno.ctl"};
    for (std::string_view rest = c.option;;) {
      const std::size_t blank = rest.find(' ');
      // At the last word `blank` is npos, and substr then takes all that is left; the break below
      // has to come before remove_prefix, which must not go past the end.
      words.emplace_back(rest.substr(0, blank));
      if (blank == std::string_view::npos) break;
      rest.remove_prefix(blank + 1);
    }
    const Options options = ParseCommandLine(words);
    EXPECT_TRUE(options.Refused) << c.option;
    // The command line puts the option as typed before the message, where the check puts file and
    // line; the rule after it has to be word for word the same.
    EXPECT_EQ(options.UsageError, std::string(c.option) + ": " + c.out);
  }

  // Each address of a line of several on its own; lengths are the loss report's; packer lines,
  // a keyword with no value and a replaced line are not checked.
  test::TempDir dir;
  dir.Write("tarno.cue", kList);
  dir.Write("node.cue", kNode);
  dir.Write("tarno.ctl",
            "AKA 2:250/1 junk 2:250/3\r\nAKA  2:250/1   2:250/2\r\nAKA 123456:1/1\r\n"
            "POINTNET x\r\nPOINTNET 1234567\r\nPACKERS\r\n2:250/1 ARC A\r\nENDPACKERS\r\n"
            "MAILPATH\r\nNODE\r\nAKA 1:1/1 2:2/2 3:3/3 4:4/4\r\n");
  const Outcome outcome = CheckFiles();
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_EQ(outcome.Out,
            "tarno.ctl:1: refused value: an AKA address is ZONE:NET/NODE\n"
            "tarno.ctl:4: not kept: replaced by the POINTNET line at line 5\n"
            "tarno.ctl:5: cut to 14 characters\n"
            "tarno.ctl:11: cut to 24 characters\n");
}

}  // namespace
}  // namespace lumeck::app

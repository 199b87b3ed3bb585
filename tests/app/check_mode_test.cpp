// --check over small fixtures: one line for each kind of loss, notes, and the exit status.
#include "app/check_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <string>

#include "support/temp_dir.h"

namespace lumeck::app {
namespace {

using Files = std::map<std::string, std::string>;

// A list of one name: the count line, the name, then the byte 26 that ends the file. A case that
// lists more files, or none, brings its own list.
const char* const kList = " 1 \r\ntarno.ctl\r\n\x1a";
// The address is padded with blanks to 11 characters, as long as the all-blank address in the case
// without one.
const char* const kNode = "123/45     \r\n\x1a";

// Only the control file's bytes differ between the cases built here, so what CheckFiles() reports
// in them comes from those bytes.
Files WithControlFile(const std::string& bytes) {
  return {{"tarno.cue", kList}, {"node.cue", kNode}, {"tarno.ctl", bytes}};
}

// The statuses in the table follow one rule: 0 when nothing would be lost, even if a note is
// printed, 1 when something would be, and 2 when a file could not be checked. Losses and notes are
// expected in out, failures in err; a case with a failure can still have losses in out.
struct Case {
  const char* name;
  Files files;
  int status;
  std::string out;
  std::string err = "";
  std::function<void()> arrange = [] {};  // run beside the files
};

TEST(CheckFiles, EachKindOfLossItsLineAndTheExitStatus) {
  const std::string blank50(50, ' ');
  // The cut path sits one past the limit: "DUPPATH " is 8 characters and 43 more make 51, against
  // 50 kept. The names holding \x9b are split into two literals because a hex escape takes every
  // hex digit after it, and would swallow the 2 of "2J".
  const Case cases[] = {
      {"a file as Lumeck writes it",
       WithControlFile("NODE 1/1                 \r\n" + blank50 + "\r\n\x1a"), 0, ""},
      {"a comment", WithControlFile("; hub\r\nNODE 1/1\r\n"), 1,
       "tarno.ctl:1: not kept: a line of no keyword Lumeck edits\n"},
      {"a cut path", WithControlFile("DUPPATH " + std::string(43, 'd') + "\r\n"), 1,
       "tarno.ctl:1: cut to 50 characters\n"},
      {"an 11th AKA line",
       WithControlFile("AKA 1\r\nAKA 2\r\nAKA 3\r\nAKA 4\r\nAKA 5\r\nAKA 6\r\nAKA 7\r\nAKA 8\r\n"
                       "AKA 9\r\nAKA 10\r\nAKA 11\r\n"),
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
  for (const Case& c : cases) {
    // Each case gets a new directory, so no file of an earlier case can satisfy or spoil a later
    // one. CheckFiles() takes no path and arrange uses bare names, so both work in the current
    // directory.
    test::TempDir dir;
    for (const auto& [name, bytes] : c.files) dir.Write(name, bytes);
    c.arrange();
    // Taken after arrange, so that the directory, pipe or link it made is part of the picture the
    // second listing is compared with.
    const std::string listing = dir.Listing();
    const Outcome outcome = CheckFiles();
    // EXPECT, not ASSERT: one failing case does not hide the others, and its name tells which row
    // it was.
    EXPECT_EQ(outcome.Status, c.status) << c.name;
    EXPECT_EQ(outcome.Out, c.out) << c.name;
    EXPECT_EQ(outcome.Err, c.err) << c.name;
    EXPECT_EQ(dir.Listing(), listing) << c.name << ": a file was written";
    // The listing would not show a file rewritten under its own name, so the bytes of each file
    // are compared as well. Entries made by arrange are not in c.files and are covered by the
    // listing alone.
    for (const auto& [name, bytes] : c.files) EXPECT_EQ(dir.Read(name), bytes) << c.name;
  }
}

}  // namespace
}  // namespace lumeck::app

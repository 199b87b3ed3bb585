// The command line's edits of a control file and of the registry, against the bytes they write.
#include "app/edit_mode.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "app/write_lock.h"
#include "files/directory_lock.h"
#include "support/child.h"
#include "support/temp_dir.h"
#include "text/fixed_text.h"

namespace lumeck::app {
namespace {

using Words = std::vector<std::string>;

// The smallest registry the tests use: a count line, one name and the end byte 0x1A. The name
// stands unpadded at 9 characters, while a save of the list pads names to 12, so a test that
// expects "tarno.ctl   " also shows that the list was rewritten rather than left alone.
const std::string kList = " 1 \r\ntarno.ctl\r\n\x1a";
// The address field is 11 characters wide, room for 5 + '/' + 5: "123/45" and 5 blanks. Tests
// compare node.cue with this constant to show that a run left it alone, and "123/45" is the answer
// expected where a control file has no NODE line.
const std::string kNode = "123/45     \r\n\x1a";

// A line as the writer writes it: padded to its field, CR LF.
std::string L(const std::string& text, std::size_t width) {
  // The width is the caller's to get right, and it goes by the kind of line: 25 for NODE, 24 for
  // AKA, 14 for POINTNET, 28 for a packer line, 50 for a path and 12 for a name in the list.
  // L("NODE 1/1", 25) is 8 characters, 17 blanks and CR LF, 27 bytes.
  return text::Fit(text, width) + "\r\n";
}
// A path keyword with no value still takes up its line in a saved file: 50 blanks and CR LF. The
// place of a path line among these blank ones is therefore part of what the tests check; MAILPATH,
// for one, comes after one blank line when DUPPATH is not defined.
const std::string kBlankPath = L("", 50);

// The registry files, and the control file when given.
void Prepare(const test::TempDir& dir, const std::string& control,
             const std::string& list = kList) {
  // The list and node.cue are written whatever the test, since an edit of a control file looks its
  // name up in the list first. An empty control text means no tarno.ctl on disk at all, not an
  // empty file.
  dir.Write("tarno.cue", list);
  dir.Write("node.cue", kNode);
  if (!control.empty()) dir.Write("tarno.ctl", control);
}

// Runs the command line in this process, in the working directory, so a TempDir has to be alive
// when it is called. No outcome means that the words would have started the interactive program;
// status 99, which no test expects, turns that into a plain failure with a message instead of a
// read of an empty optional.
Outcome RunLumeck(Words words) {
  const std::optional<Outcome> outcome = RunWithoutTerminal(ParseCommandLine(words));
  if (!outcome) return {99, "", "the interactive program would run"};
  return *outcome;
}

// Puts the listed file's name before the edits. The edits are kept apart from it because a refusal
// quotes just the option and its value, which the tests rebuild from the edits alone.
Words Edit(Words edits) {
  Words words = {"--edit", "tarno.ctl"};
  words.insert(words.end(), edits.begin(), edits.end());
  return words;
}

// Besides labelling failures, this builds expected text: a refusal reads "lumeck: --set NODE=12:
// ..." with one blank between option and value, so the separator here has to stay a single blank.
std::string Joined(const Words& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// Shows how a typed value becomes bytes: keywords match in any case and are written in capitals,
// paths are put in capitals, and each line goes to the place the file format gives it, not to the
// end of the file.
TEST(EditWithoutTerminal, AcceptedValuesAndTheBytesWritten) {
  const std::string node = L("NODE 1/1", 25);
  const std::string paths = std::string(5 * 0, ' ');
  const std::string blank5 = kBlankPath + kBlankPath + kBlankPath + kBlankPath + kBlankPath;
  // The longest path DUPPATH takes: "DUPPATH " is 8 characters and 8 + 42 fills the 50 of the
  // line, so nothing is padded. The same 42 letters are refused for MAILPATH in
  // RefusedValuesWriteNothing, as its keyword and blank take 9 and leave 41.
  const std::string path42(42, 'A');
  struct Case {
    Words edits;
    std::string written;
  } cases[] = {
      {{"--set", "NODE=2/7"}, L("NODE 2/7", 25) + blank5},
      // The halves trimmed as the join trims them; a blank inside one stays.
      {{"--set", "node= 12 / 3.1"}, L("NODE 12/3.1", 25) + blank5},
      {{"--set", "NODE=1 2/7"}, L("NODE 1 2/7", 25) + blank5},
      {{"--set", "pointnet=100"}, node + L("POINTNET 100", 14) + blank5},
      {{"--set", "POINTNET=12345"}, node + "POINTNET 12345\r\n" + blank5},
      {{"--set", "MailPath=c:\\mail"},
       node + kBlankPath + L("MAILPATH C:\\MAIL", 50) + kBlankPath + kBlankPath + kBlankPath},
      {{"--set", "DUPPATH=" + path42},
       node + "DUPPATH " + path42 + "\r\n" + kBlankPath + kBlankPath + kBlankPath + kBlankPath},
      {{"--set", "OUTBOUNDPATH=d:\\out"},
       node + kBlankPath + kBlankPath + kBlankPath + L("OUTBOUNDPATH D:\\OUT", 50) + kBlankPath +
           kBlankPath},
      {{"--set", "QUICKBBSPATH=q:"},
       node + kBlankPath + kBlankPath + kBlankPath + kBlankPath + L("QUICKBBSPATH Q:", 50)},
      {{"--add", "AKA=2:120/7"}, node + L("AKA 2:120/7", 24) + blank5},
      {{"--add", "aka=12345:12345/12345"}, node + L("AKA 12345:12345/12345", 24) + blank5},
      {{"--add", "AKA=2:12/7 2:12/8 3:1/1"}, node + L("AKA 2:12/7 2:12/8 3:1/1", 24) + blank5},
      // A packer line as typed: small letters and leading blanks stay.
      {{"--add", "PACKERS=  1/2 arc a"},
       node + "PACKERS\r\n" + L("  1/2 arc a", 28) + "ENDPACKERS\r\n" + blank5},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    // The file starts as a single NODE line, neither padded nor closed by 0x1A. A save writes the
    // whole file anew, so the expected bytes hold the padded NODE line, the path lines and the end
    // byte even where the edit concerns none of them.
    Prepare(dir, "NODE 1/1\r\n");
    const Outcome outcome = RunLumeck(Edit(c.edits));
    EXPECT_EQ(outcome.Status, 0) << Joined(c.edits) << ": " << outcome.Err;
    EXPECT_EQ(outcome.Out, "saved tarno.ctl\n") << Joined(c.edits);
    EXPECT_EQ(outcome.Err, "") << Joined(c.edits);
    EXPECT_EQ(dir.Read("tarno.ctl"), c.written + "\x1a") << Joined(c.edits);
  }
}

// Counts from 1 up to and including count, and ends each line with CR LF. Many("AKA 1:1/", 10, "")
// gives AKA 1:1/1 to AKA 1:1/10, so 1:1/11 is the first address that is not there.
std::string Many(const std::string& prefix, int count, const std::string& suffix) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += prefix + std::to_string(i) + suffix + "\r\n";
  return out;
}

// Each edit states what the file must hold. Run again, it finds the file so and writes nothing:
// not the file, not its backup, and it says so.
TEST(EditWithoutTerminal, AnEditRunTwiceChangesNothingTheSecondTime) {
  // Holds one line of each kind that the cases change, so that every case has something to do on
  // its first run. The delete of "1/1 arc a" finds "1/1 ARC A": packer lines are compared without
  // regard to case.
  const std::string file =
      "NODE 1/1\r\nAKA 2:1/1\r\nPACKERS\r\n1/1 ARC A\r\nENDPACKERS\r\nMAILPATH C:\\MAIL\r\n";
  const Words cases[] = {
      {"--add", "AKA=2:250/99"},
      {"--add", "PACKERS=250/1 ARC A"},
      {"--delete", "AKA=2:1/1"},
      {"--delete", "PACKERS=1/1 arc a"},
      {"--set", "MAILPATH=c:\\mail\\in"},
      {"--set", "NODE=2/250"},
      {"--set", "POINTNET=7"},
      {"--set", "MAILPATH=C:\\IN", "--add", "AKA=2:250/99", "--delete", "PACKERS=1/1 ARC A"},
  };
  for (const Words& edits : cases) {
    test::TempDir dir;
    Prepare(dir, file);
    Words words = Edit(edits);
    // The backup is what gives a needless second save away: it would copy the file as the first
    // run left it over tarno.ctl~, and the original bytes would be lost.
    words.insert(words.begin(), "--backup");
    const Outcome first = RunLumeck(words);
    EXPECT_EQ(first.Status, 0) << Joined(edits) << ": " << first.Err;
    EXPECT_EQ(first.Out, "saved tarno.ctl\n") << Joined(edits);
    const std::string saved = dir.Read("tarno.ctl");
    EXPECT_EQ(dir.Read("tarno.ctl~"), file) << Joined(edits);
    // Taken between the two runs. A save that puts a new file in the old one's place shows in the
    // inode, and one that writes the same bytes in place shows in the time; comparing the contents
    // alone would miss both.
    struct stat before {};
    ASSERT_EQ(::stat("tarno.ctl", &before), 0);

    const Outcome second = RunLumeck(words);
    EXPECT_EQ(second.Status, 0) << Joined(edits) << ": " << second.Err;
    EXPECT_EQ(second.Out, "unchanged tarno.ctl\n") << Joined(edits);
    EXPECT_EQ(second.Err, "");
    struct stat after {};
    ASSERT_EQ(::stat("tarno.ctl", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << Joined(edits);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << Joined(edits);
    EXPECT_EQ(dir.Read("tarno.ctl"), saved) << Joined(edits);
    EXPECT_EQ(dir.Read("tarno.ctl~"), file) << Joined(edits) << ": the backup keeps the original";
    // The complete listing also shows that neither run left a temporary or a lock file behind.
    EXPECT_EQ(dir.Listing(), "node.cue\ntarno.ctl\ntarno.ctl~\ntarno.cue\n");

    // A dry run of what needs nothing prints the file as it stands.
    words.emplace_back("--dry-run");
    // The dry run's output is the file's bytes and nothing more, with no "unchanged" line mixed
    // in, so it can be compared with the file directly.
    EXPECT_EQ(RunLumeck(words).Out, saved) << Joined(edits);
  }
}

// What needs nothing is not saved, so a file whose save would lose lines is neither refused nor
// touched; an add of a line already there, in another case or with trailing blanks, adds nothing
// even to a full list.
TEST(EditWithoutTerminal, NoOpsNeedNoSaveAndRefuseNothing) {
  // Both lists are at their limit, 10 AKA lines and 60 packer lines, and "; hub" is a line that a
  // save would drop. An edit wrongly taken for a change would therefore end in a refusal, status 2
  // for a full list or 1 for the lost line, and not in a quiet rewrite.
  const std::string full = "; hub\r\nNODE 1/1\r\n" + Many("AKA 1:1/", 10, "") + "PACKERS\r\n" +
                           Many("1/", 60, " arc a") + "ENDPACKERS\r\n";
  // For "1:1/3 9:9/9" it is enough that a line with the first address, 1:1/3, is there. In the
  // last case 1:1/10 is the last of the ten, so deleting it and adding it again gives back the
  // same list in the same order; what counts is the state after all edits, not whether one of them
  // did something.
  const Words cases[] = {
      {"--add", "AKA=1:1/10"},
      {"--add", "AKA=1:1/3 9:9/9"},
      {"--add", "PACKERS=1/60 ARC A  "},
      {"--delete", "AKA=9:9/9"},
      {"--delete", "PACKERS=9/9 ARC A"},
      {"--set", "NODE=1/1"},
      {"--add", "AKA=1:1/1", "--delete", "AKA=2:2/2"},
      {"--delete", "AKA=1:1/10", "--add", "AKA=1:1/10"},
  };
  for (const Words& edits : cases) {
    test::TempDir dir;
    Prepare(dir, full);
    const Outcome outcome = RunLumeck(Edit(edits));
    EXPECT_EQ(outcome.Status, 0) << Joined(edits) << ": " << outcome.Err;
    EXPECT_EQ(outcome.Out, "unchanged tarno.ctl\n") << Joined(edits);
    EXPECT_EQ(outcome.Err, "") << Joined(edits);
    EXPECT_EQ(dir.Read("tarno.ctl"), full) << Joined(edits);
  }
  // A file not on disk yet stays so.
  test::TempDir dir;
  // A listed control file that is not on disk is no error: the edits start from a file with no
  // lines. The listing shows that an edit with no effect does not create it.
  Prepare(dir, "");
  const Outcome outcome = RunLumeck(Edit({"--delete", "AKA=1:1/1"}));
  EXPECT_EQ(outcome.Out, "unchanged tarno.ctl\n");
  EXPECT_EQ(dir.Listing(), "node.cue\ntarno.cue\n");
}

TEST(EditWithoutTerminal, DeleteTakesTheFirstMatchAndClosesUp) {
  // Two AKA lines begin with 2:1/2, and the delete takes the earlier one together with its second
  // address 2:1/3; the later line is what remains. Of the two equal packer lines one goes as well,
  // although one has trailing blanks, the other small letters, and the value typed has both.
  const std::string file =
      "NODE 1/1\r\nAKA 2:1/1\r\nAKA 2:1/2 2:1/3\r\nAKA 2:1/2\r\nPACKERS\r\n1/1 ARC A\r\n"
      "1/2 ARC A  \r\n1/2 arc a\r\nENDPACKERS\r\n";
  const std::string blank5 = kBlankPath + kBlankPath + kBlankPath + kBlankPath + kBlankPath;
  test::TempDir dir;
  Prepare(dir, file);
  const Outcome outcome =
      RunLumeck(Edit({"--delete", "AKA=2:1/2", "--delete", "PACKERS=1/2 arc a  "}));
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(dir.Read("tarno.ctl"), L("NODE 1/1", 25) + L("AKA 2:1/1", 24) + L("AKA 2:1/2", 24) +
                                       "PACKERS\r\n" + L("1/1 ARC A", 28) + L("1/2 ARC A", 28) +
                                       "ENDPACKERS\r\n" + blank5 + "\x1a");
}

// A hand-written address wider than the address dialog types is still one a delete takes.
TEST(EditWithoutTerminal, DeleteTakesAnAddressOfAnyWidth) {
  // The node number has 6 digits, one more than --add takes. If a delete were held to the same 5
  // digits, such a line could not be removed from the command line at all.
  test::TempDir dir;
  Prepare(dir, "NODE 1/1\r\nAKA 1:1/123456\r\nAKA 2:2/2\r\n");
  const Outcome outcome = RunLumeck(Edit({"--delete", "AKA=1:1/123456"}));
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(outcome.Out, "saved tarno.ctl\n");
  EXPECT_EQ(dir.Read("tarno.ctl").find("123456"), std::string::npos);
}

// A hand-written AKA line that is no address at all is still found by its text and taken off.
TEST(EditWithoutTerminal, DeleteFindsALineThatIsNoAddressByItsText) {
  // The same option and value are refused in RefusedValuesWriteNothing, where the file has no such
  // line. The text is thus looked for among the lines first, and the address rule is applied only
  // when nothing matches.
  test::TempDir dir;
  Prepare(dir, "NODE 1/1\r\nAKA garbage\r\nAKA 1:1/1\r\n");
  const Outcome outcome = RunLumeck(Edit({"--delete", "AKA=garbage"}));
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(outcome.Out, "saved tarno.ctl\n");
  const std::string saved = dir.Read("tarno.ctl");
  EXPECT_EQ(saved.find("garbage"), std::string::npos) << saved;
  // Position 0 means that the saved file begins with these two lines back to back: the line taken
  // off leaves no gap, and the AKA line after it has moved up.
  EXPECT_EQ(saved.find(L("NODE 1/1", 25) + L("AKA 1:1/1", 24)), 0U) << saved;
}

// Covers refusals that follow from the value alone and refusals that need the file read, such as a
// full list. Both give status 2, the edit as typed and the rule, with nothing on standard output;
// status 1 is kept for a save that would lose lines.
TEST(EditWithoutTerminal, RefusedValuesWriteNothing) {
  const std::string full = "NODE 1/1\r\n" + Many("AKA 1:1/", 10, "") + "PACKERS\r\n" +
                           Many("1/", 60, " ARC A") + "ENDPACKERS\r\n";
  const std::string path42(42, 'A');
  // The limits come from the line widths. "AKA 12345:12345/12345" is 21 characters, and " 1:1/1"
  // makes it 27, past the 24 of an AKA line, although each address is good by itself.
  const std::pair<Words, std::string> cases[] = {
      {{"--set", "POINTNET=12a"}, "a pointnet number is 1 to 5 digits"},
      {{"--set", "POINTNET=123456"}, "a pointnet number is 1 to 5 digits"},
      {{"--set", "POINTNET="}, "an empty value is refused"},
      {{"--set", "NODE=12"}, "NODE is NET/NODE"},
      {{"--set", "NODE=1/"},
       "a net or node number is 1 to 5 characters: digits, blanks and full stops"},
      {{"--set", "NODE=123456/1"},
       "a net or node number is 1 to 5 characters: digits, blanks and full stops"},
      {{"--set", "MAILPATH=c:\\my.dir"},
       "a path is 1 to 41 characters: letters, digits, ':' and '\\'"},
      {{"--set", "MAILPATH=" + path42},
       "a path is 1 to 41 characters: letters, digits, ':' and '\\'"},
      {{"--add", "AKA=1:2"}, "an AKA address is ZONE:NET/NODE"},
      // A line of several addresses: each by the rule, one blank apart, within the line.
      {{"--add", "AKA=1:2/3 1:2"}, "an AKA address is ZONE:NET/NODE"},
      {{"--add", "AKA=1:2/3  1:2/4"}, "a zone, net or node number is 1 to 5 digits"},
      {{"--add", "AKA=12345:12345/12345 1:1/1"}, "an AKA line is at most 24 characters"},
      {{"--add", "AKA=1:2/3.1"}, "a zone, net or node number is 1 to 5 digits"},
      {{"--add", "PACKERS=1.2 ARC"},
       "a packer line is 1 to 28 characters: letters, digits, blanks and '/'"},
      {{"--add", "PACKERS=endpackers now"},
       "a packer line beginning with ENDPACKERS would end the block"},
      {{"--set", "AKA=1:2/3"}, "AKA lines are added and deleted, not set"},
      {{"--add", "MAILPATH=c:"}, "MAILPATH is set, not added or deleted"},
      {{"--set", "FOO=1"}, "no such keyword"},
      {{"--set", "POINTNET"}, "KEYWORD=VALUE is wanted"},
      // Refused by the file as it stands.
      {{"--add", "AKA=1:1/11"}, "10 AKA lines are in use, the most a file holds"},
      {{"--add", "PACKERS=1/61 ARC A"}, "60 packer lines are in use, the most a block holds"},
      {{"--delete", "AKA="}, "an empty value is refused"},
      {{"--delete", "PACKERS"}, "KEYWORD=VALUE is wanted"},
      {{"--delete", "POINTNET=1"}, "POINTNET is set, not added or deleted"},
      // An address that is none could never be found: told, not taken for one already gone.
      {{"--delete", "AKA=garbage"}, "an AKA address is ZONE:NET/NODE"},
      {{"--delete", "AKA=2:250/x"}, "a zone, net or node number is 1 to 5 digits"},
  };
  // The expected message is built from all the words of the case, so a case has to be one option
  // with its value. A refusal after other edits needs its message spelled out, as the next test
  // does.
  for (const auto& [edits, rule] : cases) {
    test::TempDir dir;
    Prepare(dir, full);
    const Outcome outcome = RunLumeck(Edit(edits));
    EXPECT_EQ(outcome.Status, 2) << Joined(edits);
    EXPECT_EQ(outcome.Err, "lumeck: " + Joined(edits) + ": " + rule + "\n");
    EXPECT_EQ(outcome.Out, "");
    EXPECT_EQ(dir.Read("tarno.ctl"), full) << Joined(edits);
    EXPECT_EQ(dir.Listing(), "node.cue\ntarno.ctl\ntarno.cue\n");
  }
  test::TempDir dir;
  Prepare(dir, full);
  // A file that is not listed is refused by its name alone, without the edit being quoted.
  const Outcome outcome = RunLumeck({"--edit", "other.ctl", "--set", "POINTNET=1"});
  EXPECT_EQ(outcome.Status, 2);
  EXPECT_EQ(outcome.Err, "lumeck: other.ctl: not in TARNO.CUE\n");
}

// The edits are applied one after another in memory, and the file is written once at the end. That
// lets a later edit see what an earlier one did, and lets a refusal anywhere on the line leave the
// disk as it was.
TEST(EditWithoutTerminal, EditsInTheirOrderAndARefusedOneAppliesNone) {
  const std::string blank5 = kBlankPath + kBlankPath + kBlankPath + kBlankPath + kBlankPath;
  {
    test::TempDir dir;
    Prepare(dir, "NODE 1/1\r\n");
    const Outcome outcome =
        RunLumeck(Edit({"--set", "POINTNET=1", "--add", "AKA=1:1/1", "--set", "POINTNET=2",
                        "--delete", "AKA=1:1/1", "--add", "AKA=2:2/2"}));
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    // The second --set POINTNET replaces the first, and AKA 1:1/1 is added and gone again before
    // anything is written. The AKA line comes before POINTNET although it was added last: the
    // writer's order holds, not that of the edits.
    EXPECT_EQ(dir.Read("tarno.ctl"),
              L("NODE 1/1", 25) + L("AKA 2:2/2", 24) + L("POINTNET 2", 14) + blank5 + "\x1a");
  }
  {
    // A delete before the add: nothing there to delete yet, so the add stands.
    test::TempDir dir;
    Prepare(dir, "NODE 1/1\r\n");
    const Outcome outcome = RunLumeck(Edit({"--set", "POINTNET=1", "--delete", "AKA=1:1/1", "--add",
                                            "AKA=1:1/1", "--set", "DUPPATH=D:"}));
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(dir.Read("tarno.ctl"), L("NODE 1/1", 25) + L("AKA 1:1/1", 24) + L("POINTNET 1", 14) +
                                         L("DUPPATH D:", 50) + kBlankPath + kBlankPath +
                                         kBlankPath + kBlankPath + "\x1a");
  }
  {
    // An edit refused after others applies none of them, and nothing is written.
    test::TempDir dir;
    // Nine AKA lines leave room for one. Adding 2:2/2 makes ten, adding 1:1/1 needs no room
    // because it is there already, and 3:3/3 would be the eleventh, so the refusal names that edit
    // and not the one before it.
    const std::string full = "NODE 1/1\r\n" + Many("AKA 1:1/", 9, "");
    Prepare(dir, full);
    const Outcome outcome = RunLumeck(Edit(
        {"--set", "POINTNET=1", "--add", "AKA=2:2/2", "--add", "AKA=1:1/1", "--add", "AKA=3:3/3"}));
    EXPECT_EQ(outcome.Status, 2);
    EXPECT_EQ(outcome.Err,
              "lumeck: --add AKA=3:3/3: 10 AKA lines are in use, the most a file holds\n");
    EXPECT_EQ(outcome.Out, "");
    EXPECT_EQ(dir.Read("tarno.ctl"), full);
  }
}

TEST(EditWithoutTerminal, ASaveThatLosesLinesNeedsAllowLosses) {
  const std::string file = "; my hub\r\nNODE 1/1\r\nMAILPATH c:\\a\r\nMAILPATH c:\\b\r\n";
  test::TempDir dir;
  Prepare(dir, file);
  // A dry run is refused just as the real run is and prints no file, so its success can be relied
  // on to mean that the same words without --dry-run would not be refused for losses.
  for (const Words& extra : {Words{}, Words{"--dry-run"}}) {
    Words words = Edit({"--set", "POINTNET=1"});
    words.insert(words.end(), extra.begin(), extra.end());
    const Outcome refused = RunLumeck(words);
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Out, "");
    EXPECT_EQ(refused.Err,
              "tarno.ctl:1: not kept: a line of no keyword Lumeck edits\n"
              "tarno.ctl:3: not kept: replaced by the MAILPATH line at line 4\n"
              "lumeck: tarno.ctl: the save would lose the lines above; nothing written "
              "(--allow-losses saves all the same)\n");
    EXPECT_EQ(dir.Read("tarno.ctl"), file);
  }
  const Outcome allowed = RunLumeck(Edit({"--set", "POINTNET=1", "--allow-losses"}));
  EXPECT_EQ(allowed.Status, 0) << allowed.Err;
  EXPECT_EQ(dir.Read("tarno.ctl"), L("NODE 1/1", 25) + L("POINTNET 1", 14) + kBlankPath +
                                       L("MAILPATH C:\\B", 50) + kBlankPath + kBlankPath +
                                       kBlankPath + "\x1a");
}

// However many lines a save loses, ten are told and the rest counted; allowed, the same summary
// goes to standard error as the save goes on.
TEST(EditWithoutTerminal, TheLossesAreSummedUpRefusedOrAllowed) {
  std::string told;
  for (int line = 2; line <= 11; ++line)
    told += "tarno.ctl:" + std::to_string(line) + ": not kept: a line of no keyword Lumeck edits\n";
  const std::string refusal =
      "lumeck: tarno.ctl: the save would lose the lines above; nothing written "
      "(--allow-losses saves all the same)\n";
  // The edges of the limit of ten: 10 losses get no closing count, 11 get "1 more", and 5000 get
  // 5000 - 10 = 4990.
  const struct {
    int comments;
    std::string summary;
  } cases[] = {
      {10, told},
      {11, told + "... and 1 more (lumeck --check lists them all)\n"},
      {5000, told + "... and 4990 more (lumeck --check lists them all)\n"},
  };
  for (const auto& c : cases) {
    const std::string file = "NODE 1/1\r\n" + Many("; hub ", c.comments, "");
    test::TempDir dir;
    Prepare(dir, file);
    const Outcome refused = RunLumeck(Edit({"--set", "POINTNET=1"}));
    EXPECT_EQ(refused.Status, 1) << c.comments;
    EXPECT_EQ(refused.Out, "");
    EXPECT_EQ(refused.Err, c.summary + refusal);
    EXPECT_EQ(dir.Read("tarno.ctl"), file);

    // The losses go to standard error and the file to standard output, so the printed bytes stay
    // exact even when there is something to tell. The allowed save below is compared with them.
    const Outcome dry = RunLumeck(Edit({"--set", "POINTNET=1", "--allow-losses", "--dry-run"}));
    EXPECT_EQ(dry.Status, 0) << dry.Err;
    EXPECT_EQ(dry.Err, c.summary);
    EXPECT_EQ(dir.Read("tarno.ctl"), file);

    const Outcome allowed = RunLumeck(Edit({"--set", "POINTNET=1", "--allow-losses"}));
    EXPECT_EQ(allowed.Status, 0) << allowed.Err;
    EXPECT_EQ(allowed.Err, c.summary);
    EXPECT_EQ(dir.Read("tarno.ctl"), dry.Out);
  }
}

// Compares the dry run with the real one instead of with spelled-out bytes, so it holds whatever
// the layout is. The edits cover an add, a set and a delete, on a file whose keywords are partly
// in small letters.
TEST(EditWithoutTerminal, DryRunPrintsWhatTheRunThenWrites) {
  test::TempDir dir;
  Prepare(dir, "node 2/3\r\nAKA 1:1/1\r\npackers\r\n1/1 arc a\r\nendpackers\r\n");
  const Words edits = {"--add",    "AKA=2:2/2",         "--set", "FILESPATH=f:\\in",
                       "--delete", "PACKERS=1/1 ARC A", "--add", "PACKERS=1/9 zoo"};
  Words dry = Edit(edits);
  dry.emplace_back("--dry-run");
  const std::string before = dir.Read("tarno.ctl");
  const Outcome printed = RunLumeck(dry);
  EXPECT_EQ(printed.Status, 0) << printed.Err;
  EXPECT_EQ(dir.Read("tarno.ctl"), before) << "a dry run writes nothing";
  EXPECT_EQ(dir.Listing(), "node.cue\ntarno.ctl\ntarno.cue\n");
  const Outcome saved = RunLumeck(Edit(edits));
  EXPECT_EQ(saved.Status, 0) << saved.Err;
  EXPECT_EQ(dir.Read("tarno.ctl"), printed.Out);
}

// Three answers must stay apart: a value with status 0, a keyword present without a value, which
// prints an empty line with status 0, and a keyword not there, which prints nothing with status 1.
// Scripts can tell an empty path from none only by this.
TEST(EditWithoutTerminal, GetEachKeywordDefinedAndNot) {
  const std::string file =
      "NODE  280/17\r\nAKA 2:280/18\r\nAKA  2:280/19 2:280/20\r\nPOINTNET 100\r\nPACKERS\r\n"
      "280/1 ARC A\r\n280/2   lharc a\r\nENDPACKERS\r\nDUPPATH c:\\dup\r\nMAILPATH\r\n"
      "FILESPATH   f:\\in\r\nOUTBOUNDPATH o:\r\nARCHIVEPATH a:\r\nQUICKBBSPATH q:\\qbbs\\\r\n";
  // AKA and PACKERS print one line for each line in the file, so several addresses on one AKA line
  // stay together. Blanks after the keyword are dropped, those inside a packer line are kept, and
  // small letters come out as capitals.
  const std::pair<const char*, const char*> defined[] = {
      {"NODE", "280/17\n"},      {"aka", "2:280/18\n2:280/19 2:280/20\n"},
      {"PointNet", "100\n"},     {"PACKERS", "280/1 ARC A\n280/2   LHARC A\n"},
      {"DUPPATH", "C:\\DUP\n"},  {"MAILPATH", "\n"},  // defined, with an empty path
      {"FILESPATH", "F:\\IN\n"}, {"OUTBOUNDPATH", "O:\n"},
      {"ARCHIVEPATH", "A:\n"},   {"QUICKBBSPATH", "Q:\\QBBS\\\n"},
  };
  test::TempDir dir;
  Prepare(dir, file);
  for (const auto& [keyword, out] : defined) {
    const Outcome outcome = RunLumeck({"--edit", "TARNO.CTL", "--get", keyword});
    EXPECT_EQ(outcome.Status, 0) << keyword;
    EXPECT_EQ(outcome.Out, out) << keyword;
    EXPECT_EQ(outcome.Err, "") << keyword;
  }
  EXPECT_EQ(dir.Read("tarno.ctl"), file);
  dir.Write("tarno.ctl", "; nothing but a comment\r\n");
  for (const auto& [keyword, out] : defined) {
    const Outcome outcome = RunLumeck({"--edit", "tarno.ctl", "--get", keyword});
    // NODE is the one keyword here with something to fall back on, so it has to leave the loop
    // before the checks for status 1 and no output.
    if (std::string(keyword) == "NODE") {
      EXPECT_EQ(outcome.Out, "123/45\n") << "node.cue's address stands in";
      continue;
    }
    EXPECT_EQ(outcome.Status, 1) << keyword;
    EXPECT_EQ(outcome.Out + outcome.Err, "") << keyword;
  }
  // A NODE line without an address still counts as defined: the answer is empty, and node.cue's
  // address does not stand in for it.
  dir.Write("tarno.ctl", "NODE\r\nPOINTNET\r\n");
  EXPECT_EQ(RunLumeck({"--edit", "tarno.ctl", "--get", "NODE"}).Out, "\n");
  EXPECT_EQ(RunLumeck({"--edit", "tarno.ctl", "--get", "POINTNET"}).Out, "\n");
  // NODES begins with a keyword but is none, so the whole word has to match. Status 2 sets a
  // mistyped keyword apart from a real one that the file does not define.
  const Outcome unknown = RunLumeck({"--edit", "tarno.ctl", "--get", "NODES"});
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_EQ(unknown.Err, "lumeck: --get NODES: no such keyword\n");
}

// --values prints what --set and --add take back: fed to a file of nothing but its NODE line,
// the lines rebuild the same keywords, and --values of that file prints the same lines.
TEST(EditWithoutTerminal, ValuesPrintEveryKeywordAsTheEditsTakeItBack) {
  const std::string file =
      "; hub\r\nNODE  280/17\r\nAKA 2:280/18\r\nAKA  2:280/19 2:280/20\r\n"
      "AKA 2:280/21   2:280/22\r\nPOINTNET 100\r\nPACKERS\r\n"
      "280/1 ARC A\r\n280/2   lharc a\r\nENDPACKERS\r\nDUPPATH c:\\dup\r\n"
      "FILESPATH   f:\\in\r\nQUICKBBSPATH q:\\qbbs\\\r\n";
  const std::string values =
      // A hand-written line's addresses one blank apart, as --add takes them.
      "NODE=280/17\nAKA=2:280/18\nAKA=2:280/19 2:280/20\nAKA=2:280/21 2:280/22\nPOINTNET=100\n"
      "PACKERS=280/1 ARC A\nPACKERS=280/2   LHARC A\nDUPPATH=C:\\DUP\nFILESPATH=F:\\IN\n"
      "QUICKBBSPATH=Q:\\QBBS\\\n";
  test::TempDir dir;
  Prepare(dir, file);
  const Outcome outcome = RunLumeck({"--edit", "TARNO.CTL", "--values"});
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(outcome.Out, values);
  EXPECT_EQ(outcome.Err, "") << "a run that only looks tells no losses";
  EXPECT_EQ(dir.Read("tarno.ctl"), file);

  Words rebuild = {"--edit", "tarno.ctl"};
  // The view points into outcome.Out, which has to outlive the loop. Each step drops a line and
  // its line feed, so the output must end in a line feed: without one, size() + 1 would be more
  // than is left, which remove_prefix does not allow.
  for (std::string_view rest = outcome.Out; !rest.empty();) {
    const std::string line(rest.substr(0, rest.find('\n')));
    rest.remove_prefix(line.size() + 1);
    // AKA and PACKERS hold lists and are refused by --set; the other keywords hold one value and
    // are refused by --add. A further list keyword would have to be named here as well.
    const bool list = line.starts_with("AKA=") || line.starts_with("PACKERS=");
    rebuild.insert(rebuild.end(), {list ? "--add" : "--set", line});
  }
  // The rebuild starts from another address, so NODE=280/17 has to be taken back like the rest and
  // cannot pass by being there already.
  dir.Write("tarno.ctl", "NODE 1/1\r\n");
  const Outcome rebuilt = RunLumeck(rebuild);
  EXPECT_EQ(rebuilt.Status, 0) << rebuilt.Err;
  EXPECT_EQ(RunLumeck({"--edit", "tarno.ctl", "--values"}).Out, values);

  dir.Write("tarno.ctl", "; nothing but a comment\r\n");
  EXPECT_EQ(RunLumeck({"--edit", "tarno.ctl", "--values"}).Out, "NODE=123/45\n")
      << "node.cue's address stands in, as for --get";
}

TEST(EditRegistryWithoutTerminal, GetNodePrintsTheMainAddress) {
  test::TempDir dir;
  Prepare(dir, "");
  Outcome outcome = RunLumeck({"--get-node"});
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(outcome.Out, "123/45\n");
  // Blanks around each half are dropped, as --set-node drops them from what is typed: " 12.5/ 3
  // " prints as 12.5/3.
  dir.Write("node.cue", " 12.5/ 3   \r\n\x1a");
  EXPECT_EQ(RunLumeck({"--get-node"}).Out, "12.5/3\n");
  // Eleven blanks, the full field, mean that no address is set. That is answered like an undefined
  // keyword under --get, with status 1 and no words, and not as an error.
  dir.Write("node.cue", "           \r\n\x1a");
  outcome = RunLumeck({"--get-node"});
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_EQ(outcome.Out + outcome.Err, "");
  EXPECT_EQ(dir.Listing(), "node.cue\ntarno.cue\n");
}

// The list is written here without padding or end byte, and a name has a leading blank. Both have
// to be read as they are, while the saves below write the full form.
TEST(EditRegistryWithoutTerminal, ListAddDeleteAndTheNodeAddress) {
  test::TempDir dir;
  Prepare(dir, "", " 3 \r\ntarno.ctl\r\n notes.ctl  \r\nHUBS.CTL\r\n");
  Outcome outcome = RunLumeck({"--list"});
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Out, "tarno.ctl\n notes.ctl\nHUBS.CTL\n");

  // In the order given; the name as typed, a leading blank included. A name to delete is found
  // as every option finds a listed name: trailing blanks never count, a leading one does.
  const Outcome absent = RunLumeck({"--delete-file", " HUBS.CTL"});
  EXPECT_EQ(absent.Out + absent.Err, "unchanged tarno.cue\n");
  // The count goes 3, 4, 5, 4, 3: x is added and then deleted as X within one run, so a delete
  // sees the names added before it. The count line is " 3 " again although the names have changed.
  outcome = RunLumeck({"--add-file", " new.ctl", "--add-file", "x", "--delete-file", "HUBS.ctl ",
                       "--delete-file", "X"});
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(dir.Read("tarno.cue"), " 3 \r\ntarno.ctl   \r\n notes.ctl  \r\n new.ctl    \r\n\x1a");
  EXPECT_EQ(dir.Read("node.cue"), kNode);

  // The two files are edited in one run, whichever option comes first. The address loses the
  // blanks around its halves and is padded to 11, "12/4.5" and 5 blanks, and the new name raises
  // the count to 4.
  outcome = RunLumeck({"--set-node", " 12 / 4.5", "--add-file", "b.ctl"});
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(dir.Read("node.cue"), "12/4.5     \r\n\x1a");
  EXPECT_EQ(dir.Read("tarno.cue"),
            " 4 \r\ntarno.ctl   \r\n notes.ctl  \r\n new.ctl    \r\nb.ctl       \r\n\x1a");
}

// The registry's edits state what it must hold too: a name listed already (in any case, blanks
// aside), a name not listed, the address node.cue holds. Each file asked for gets its line.
TEST(EditRegistryWithoutTerminal, WhatIsSoAlreadyIsLeftAsItIs) {
  // The list is called TARNO.CUE here, in capitals, and the output lines repeat the name as it is
  // on disk. It is padded and closed by the end byte, as a save would write it.
  const std::string list = " 2 \r\ntarno.ctl   \r\nHUB.CTL     \r\n\x1a";
  // The output names the list before node.cue whatever the order of the options, as the case with
  // --set-node before --delete-file shows. A file that no option asks about gets no line.
  const struct {
    Words words;
    std::string out;
  } cases[] = {
      {{"--add-file", "hub.ctl"}, "unchanged TARNO.CUE\n"},
      {{"--add-file", "Hub.Ctl  "}, "unchanged TARNO.CUE\n"},
      {{"--delete-file", "other.ctl"}, "unchanged TARNO.CUE\n"},
      {{"--add-file", "x.ctl", "--delete-file", "X.CTL"}, "unchanged TARNO.CUE\n"},
      {{"--set-node", "123/45"}, "unchanged node.cue\n"},
      {{"--set-node", " 123 / 45 ", "--add-file", "HUB.CTL"},
       "unchanged TARNO.CUE\nunchanged node.cue\n"},
      {{"--set-node", "1/2", "--delete-file", "none"}, "unchanged TARNO.CUE\nsaved node.cue\n"},
      {{"--add-file", "b.ctl", "--set-node", "123/45"}, "saved TARNO.CUE\nunchanged node.cue\n"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    dir.Write("TARNO.CUE", list);
    dir.Write("node.cue", kNode);
    Words words = c.words;
    words.insert(words.begin(), "--backup");
    const Outcome outcome = RunLumeck(words);
    EXPECT_EQ(outcome.Status, 0) << Joined(c.words) << ": " << outcome.Err;
    EXPECT_EQ(outcome.Out, c.out) << Joined(c.words);
    EXPECT_EQ(outcome.Err, "") << Joined(c.words);
    if (c.out.find("unchanged TARNO.CUE") != std::string::npos) {
      EXPECT_EQ(dir.Read("TARNO.CUE"), list) << Joined(c.words);
    }
    if (c.out.find("unchanged node.cue") != std::string::npos) {
      EXPECT_EQ(dir.Read("node.cue"), kNode) << Joined(c.words);
    }
    // This covers the cases that did save as well: after the first run b.ctl is listed and the
    // address is 1/2, so the same words find everything done.
    EXPECT_EQ(RunLumeck(words).Out.find("saved"), std::string::npos)
        << Joined(c.words) << ": run again, nothing needs saving";
  }
}

// --print, --edit and --delete-file find a listed name by one rule: each option means the same
// entry, and its file on disk.
TEST(EditRegistryWithoutTerminal, EveryOptionMeansTheSameListedFile) {
  // An exact match wins over an earlier one that differs in case: "notes.ctl " means the third
  // name although Notes.Ctl comes before it. Only when none is exact does the first match in any
  // case count, so NOTES.CTL means Notes.Ctl.
  const struct {
    const char* name;
    const char* node;  // of the file it means
    const char* left;  // the list after --delete-file
  } cases[] = {
      {"notes.ctl ", "3/3", "Notes.Ctl"},  // exactly as listed, a trailing blank not counted
      {"NOTES.CTL", "2/2", "notes.ctl"},   // the first listed in another case
      {"Notes.Ctl    ", "2/2", "notes.ctl"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    Prepare(dir, "", " 3 \r\ntarno.ctl\r\nNotes.Ctl\r\nnotes.ctl\r\n");
    // The two names differ only in case and hold different addresses, which is how the test tells
    // which file was opened. It needs a file system that keeps such names apart.
    dir.Write("Notes.Ctl", "NODE 2/2\r\n");
    dir.Write("notes.ctl", "NODE 3/3\r\n");
    const Outcome printed = RunLumeck({"--print", c.name});
    EXPECT_EQ(printed.Status, 0) << c.name << printed.Err;
    // The blank after the address belongs to the line's padding and closes the match, so that 2/2
    // could not be found inside a longer address such as 2/25.
    EXPECT_NE(printed.Out.find("NODE " + std::string(c.node) + " "), std::string::npos) << c.name;
    EXPECT_EQ(RunLumeck({"--edit", c.name, "--get", "NODE"}).Out, c.node + std::string("\n"))
        << c.name;
    const Outcome deleted = RunLumeck({"--delete-file", c.name});
    EXPECT_EQ(deleted.Status, 0) << c.name << deleted.Err;
    EXPECT_EQ(RunLumeck({"--list"}).Out, "tarno.ctl\n" + std::string(c.left) + "\n") << c.name;
  }
}

// An add is held to the rules for a new name. A delete is held to what a list can hold, so it has
// its own wording for the same mistakes: "abcdefgh.ctlx" is 13 characters, one too many for
// either.
TEST(EditRegistryWithoutTerminal, RefusedNamesAndAddresses) {
  const std::string ten = " 10 \r\n" + Many("f", 10, ".ctl");
  const std::string one = " 1 \r\ntarno.ctl\r\n";
  const struct {
    std::string list;
    Words words;
    std::string rule;
  } cases[] = {
      {one, {"--add-file", "Node.Cue"}, "tarno.cue and node.cue are the registry's own files"},
      {one, {"--add-file", " tarno.cue "}, "tarno.cue and node.cue are the registry's own files"},
      {one, {"--add-file", ".."}, "\".\" and \"..\" name directories"},
      {one,
       {"--add-file", "a/b"},
       "a control file name is 1 to 12 characters: letters, digits, blanks and full stops"},
      {one,
       {"--add-file", "abcdefgh.ctlx"},
       "a control file name is 1 to 12 characters: letters, digits, blanks and full stops"},
      {one,
       {"--add-file", "   "},
       "a control file name is 1 to 12 characters: letters, digits, blanks and full stops"},
      {ten, {"--add-file", "g.ctl"}, "10 control files are listed, the most TARNO.CUE holds"},
      {one, {"--delete-file", "tarno.ctl"}, "the only listed control file cannot be deleted"},
      // A name the list can never hold was mistyped: told, not taken for one already gone.
      {one, {"--delete-file", "a/b"}, "a listed name is not a plain file name"},
      {one, {"--delete-file", ".."}, "a listed name is not a plain file name"},
      {one, {"--delete-file", "abcdefgh.ctlx  "}, "a listed name is longer than 12 characters"},
      {one, {"--delete-file", "Tarno.Cue"}, "a listed name is a registry file, not a control file"},

      {one, {"--set-node", "12"}, "the address is NET/NODE"},
      {one,
       {"--set-node", "1/"},
       "a net or node number is 1 to 5 characters: digits, blanks and full stops"},
      // A refusal later on the line applies none of the changes before it.
      {ten, {"--delete-file", "f1.ctl", "--add-file", "g.ctl", "--add-file", "h.ctl"}, ""},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    Prepare(dir, "", c.list);
    const Outcome outcome = RunLumeck(c.words);
    EXPECT_EQ(outcome.Status, 2) << Joined(c.words);
    // An empty rule marks the one case with several options. Its ten names become nine with f1.ctl
    // gone and ten again with g.ctl, so h.ctl is the one refused, and the message quotes that
    // option alone. The list must still hold f1.ctl afterwards.
    const std::string word = c.rule.empty() ? "--add-file h.ctl" : Joined(c.words);
    const std::string rule =
        c.rule.empty() ? "10 control files are listed, the most TARNO.CUE holds" : c.rule;
    EXPECT_EQ(outcome.Err, "lumeck: " + word + ": " + rule + "\n");
    EXPECT_EQ(dir.Read("tarno.cue"), c.list);
    EXPECT_EQ(dir.Read("node.cue"), kNode);
    EXPECT_EQ(dir.Listing(), "node.cue\ntarno.cue\n");
  }
}

TEST(EditWithoutTerminal, AWriteWaitsForTheLockOnlyLooksDoNot) {
  test::TempDir dir;
  Prepare(dir, "NODE 1/1\r\n");
  // Held as another Lumeck holds it, from a process of its own.
  test::LockInOtherProcess lock;
  // Looking takes no lock.
  EXPECT_EQ(RunLumeck({"--edit", "tarno.ctl", "--get", "NODE"}).Out, "1/1\n");
  // A dry run counts as looking: it finishes while the other process holds the lock.
  EXPECT_EQ(RunLumeck(Edit({"--set", "POINTNET=1", "--dry-run"})).Status, 0);
  EXPECT_EQ(RunLumeck({"--list"}).Status, 0);
  // A run that writes waits for the lock, and gets through once it is given up.
  std::thread release([&lock] {
    // The pause gives the run below time to meet the lock while it is still held. It has to stay
    // shorter than the time a run is ready to wait, or the run would give up first.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    lock.Release();
  });
  const Outcome outcome = RunLumeck(Edit({"--set", "POINTNET=1"}));
  // The thread holds a reference to lock, so it has to be finished before lock goes out of scope;
  // a std::thread destroyed while still joinable would also end the whole test program.
  release.join();
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_NE(dir.Read("tarno.ctl").find("POINTNET 1"), std::string::npos);
}

// A run inside its caller's lock (`flock . lumeck ...`: a descriptor of the directory that this
// process holds, locked) goes on at once, the command line's edits and the registry's alike.
TEST(EditWithoutTerminal, AWriteUnderTheCallersLockGoesOnAtOnce) {
  test::TempDir dir;
  Prepare(dir, "NODE 1/1\r\n");
  // flock belongs to the open file description, not to the process: a second open of the directory
  // would be shut out by this lock even from within the same process. The run therefore has to
  // notice that its own process holds the lock already, or it would wait for itself.
  const int caller = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(caller, LOCK_EX | LOCK_NB), 0);
  const auto started = std::chrono::steady_clock::now();
  const Outcome edit = RunLumeck(Edit({"--set", "POINTNET=1"}));
  const Outcome registry = RunLumeck({"--add-file", "b.ctl", "--set-node", "1/2"});
  const auto took = std::chrono::steady_clock::now() - started;
  ::close(caller);
  EXPECT_EQ(edit.Status, 0) << edit.Err;
  EXPECT_EQ(registry.Status, 0) << registry.Err;
  // The two runs together must take less than one full wait. A run that did not know the caller's
  // lock and went on only after waiting it out would still save the right bytes, and just the time
  // would show it.
  EXPECT_LT(took, std::chrono::milliseconds(kLockWaitMilliseconds));
  EXPECT_NE(dir.Read("tarno.ctl").find("POINTNET 1"), std::string::npos);
  EXPECT_EQ(dir.Read("tarno.cue"), " 2 \r\n" + L("tarno.ctl", 12) + L("b.ctl", 12) + "\x1a");
}

// Every run that saves clears what saves of the same files cut short left behind, as a session's
// start does: the user's own temporaries of the file and of its backup. Those of other files, and
// runs that write nothing, leave the directory as it is.
TEST(EditWithoutTerminal, ASaveSweepsTheLeftoversOfItsOwnFiles) {
  struct Case {
    Words words;
    std::vector<std::string> swept;
  };
  // One leftover for each file a run may save, one for the control file's backup, and one for
  // other.ctl, which no case saves and which therefore has to survive them all.
  const std::vector<std::string> leftovers = {".tarno.ctl.lumeck-0123456789abcdef.tmp",
                                              ".tarno.ctl~.lumeck-3.tmp", ".tarno.cue.lumeck-4.tmp",
                                              ".node.cue.lumeck-5.tmp", ".other.ctl.lumeck-6.tmp"};
  const std::vector<Case> cases = {
      {Edit({"--set", "POINTNET=1"}),
       {".tarno.ctl.lumeck-0123456789abcdef.tmp", ".tarno.ctl~.lumeck-3.tmp"}},
      {{"--add-file", "c.ctl"}, {".tarno.cue.lumeck-4.tmp"}},
      {{"--delete-file", "b.ctl", "--add-file", "c.ctl"}, {".tarno.cue.lumeck-4.tmp"}},
      {{"--set-node", "1/2"}, {".node.cue.lumeck-5.tmp"}},
      {{"--add-file", "c.ctl", "--set-node", "1/2"},
       {".tarno.cue.lumeck-4.tmp", ".node.cue.lumeck-5.tmp"}},
      // Nothing to change: nothing saved, nothing swept.
      {{"--add-file", "b.ctl", "--set-node", "123/45"}, {}},
      {Edit({"--set", "POINTNET=1", "--dry-run"}), {}},
      {Edit({"--get", "NODE"}), {}},
      {{"--list"}, {}},
      {Edit({"--set", "POINTNET=1a"}), {}},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    Prepare(dir, "NODE 1/1\r\n", " 2 \r\ntarno.ctl\r\nb.ctl\r\n\x1a");
    for (const std::string& name : leftovers) dir.Write(name, "cut short");
    const Outcome outcome = RunLumeck(c.words);
    // The cases end in different statuses, the refused POINTNET=1a among them, so the check is
    // only that the words did not ask for the interactive program.
    EXPECT_NE(outcome.Status, 99) << Joined(c.words);
    for (const std::string& name : leftovers) {
      // Checked both ways: the leftovers named in the case must be gone, and the others must still
      // be there. Sweeping too much fails as surely as sweeping too little.
      const bool swept = std::find(c.swept.begin(), c.swept.end(), name) != c.swept.end();
      EXPECT_EQ(std::filesystem::exists(name), !swept) << Joined(c.words) << ": " << name;
    }
  }
  // A listed name that is a link of the user's: its saves make their temporaries beside the target.
  test::TempDir dir;
  Prepare(dir, "");
  std::filesystem::create_directory("bbs");
  dir.Write("bbs/real.ctl", "NODE 1/1\r\n");
  // The leftover carries the target's name, real.ctl, and lies in bbs, so it is found only if the
  // link is followed before the sweep. A rename is sure to work only within one file system, which
  // is why a temporary belongs beside the file it replaces.
  dir.Write("bbs/.real.ctl.lumeck-9.tmp", "cut short");
  std::filesystem::create_symlink("bbs/real.ctl", "tarno.ctl");
  EXPECT_EQ(RunLumeck(Edit({"--set", "POINTNET=1"})).Status, 0);
  EXPECT_FALSE(std::filesystem::exists("bbs/.real.ctl.lumeck-9.tmp"));
}

TEST(EditWithoutTerminal, FilesThatCannotBeReadAsCheckTellsThem) {
  {
    test::TempDir dir;
    // With no list there is nothing to look the name up in. The run says so and creates nothing,
    // leaving the setup to the interactive program.
    const Outcome outcome = RunLumeck(Edit({"--set", "POINTNET=1"}));
    EXPECT_EQ(outcome.Status, 2);
    EXPECT_EQ(outcome.Err, "lumeck: no TARNO.CUE here: a first run creates it\n");
    EXPECT_EQ(dir.Listing(), "");
  }
  {
    test::TempDir dir;
    Prepare(dir, "");
    // A directory in the control file's place makes the read fail. Only the beginning of the
    // message is checked.
    std::filesystem::create_directory("tarno.ctl");
    const Outcome outcome = RunLumeck(Edit({"--set", "POINTNET=1"}));
    EXPECT_EQ(outcome.Status, 2);
    EXPECT_TRUE(outcome.Err.starts_with("lumeck: tarno.ctl: ")) << outcome.Err;
  }
  {
    test::TempDir dir;
    // The count line claims 11 names, one more than a list holds. The list is refused as a whole
    // with status 2 and left as it is, so an edit cannot write over a registry that it could not
    // read.
    Prepare(dir, "", " 11 \r\n");
    const Outcome outcome = RunLumeck({"--add-file", "a.ctl"});
    EXPECT_EQ(outcome.Status, 2);
    EXPECT_EQ(outcome.Err, "lumeck: tarno.cue: Count of names is above 10\n");
    EXPECT_EQ(dir.Read("tarno.cue"), " 11 \r\n");
  }
}

TEST(EditWithoutTerminal, WhereNothingCanLockTheWriteGoesOn) {
  test::TempDir dir;
  Prepare(dir, "NODE 1/1\r\n");
  // Makes each flock call fail with ENOLCK, as on a file system that has no locks to give. That
  // differs from a lock held by someone else: waiting would not help, so the save goes ahead
  // without one. errno has to be set, since the return value alone does not tell the two apart.
  files::SetFlockCallForTesting([](int, int) {
    errno = ENOLCK;
    return -1;
  });
  const Outcome outcome = RunLumeck(Edit({"--set", "POINTNET=1"}));
  // The replacement holds for the whole process, so it is taken back before the checks; left in
  // place, it would make the locks of later tests fail too.
  files::SetFlockCallForTesting(nullptr);
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_NE(dir.Read("tarno.ctl").find("POINTNET 1"), std::string::npos);
}

}  // namespace
}  // namespace lumeck::app

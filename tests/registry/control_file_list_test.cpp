/*
 * Pins down the text form of the control file list and the rules for looking names up in it. Byte
 * strings go through ParseControlFileList and come back as blank-padded names or as a FileError
 * with an exact reason, while FormatControlFileList is checked in the other direction and then fed
 * back to the parser. Further tables cover how a typed name maps to a position and how a padded
 * name is right-aligned. The last tests go through real files, where the spelling of the file name
 * on disk and the list already in memory must both survive.
 */
#include "registry/control_file_list.h"

#include <gtest/gtest.h>

#include "files/file_error.h"
#include "registry/registry_fixture.h"
#include "text/fixed_text.h"

namespace lumeck::registry {
namespace {

// Positions run from 1 to Count, so slots past Count never reach a comparison.
std::vector<std::string> Names(const ControlFileList& list) {
  std::vector<std::string> names;
  for (int i = 1; i <= list.Count; ++i) names.push_back(list.Name(i));
  return names;
}

TEST(ControlFileListFile, ReadsTheCountThenThatManyNames) {
  using V = std::vector<std::string>;
  struct Case {
    // A literal is split after \x1a where a hex digit such as "b" follows, since the escape would
    // otherwise swallow that character.
    std::string bytes;
    V names;
  } cases[] = {
      {" 1 \r\ntarno.ctl\r\n\x1a", {"tarno.ctl   "}},
      {" 2 \r\ntarno.ctl   \r\nnotes.ctl   \r\n\x1a", {"tarno.ctl   ", "notes.ctl   "}},
      {"2\nA.CTL\nb.ctl\n", {"A.CTL       ", "b.ctl       "}},  // lone LF, no byte 26
      {"  2\r\nA\r\nB", {"A           ", "B           "}},      // last line without its end
      {" 1 \r\na\r\nlines after the names\r\n", {"a           "}},
      {" 1 \r\na\x1a"
       "b\r\n",
       {"a           "}},  // byte 26 ends the file
      {"10\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\n",
       {"a           ", "b           ", "c           ", "d           ", "e           ",
        "f           ", "g           ", "h           ", "i           ", "j           "}},
      {" 01 \r\n notes.ctl\r\n", {" notes.ctl  "}},         // a leading blank is part of the name
      {" 1 \r\nabcdefgh.ctl      \r\n", {"abcdefgh.ctl"}},  // blanks past the field are dropped
      {" 2 \r\nsame\r\nsame\r\n", {"same        ", "same        "}},
      {" 2 \r\r\na.ctl\r\r\nb.ctl\r\r\n\x1a", {"a.ctl       ", "b.ctl       "}},  // CR CR LF
  };
  for (const auto& c : cases) EXPECT_EQ(Names(ParseControlFileList(c.bytes)), c.names) << c.bytes;
}

// The reasons are compared word for word, so rewording a message breaks this table. The case with
// count 11 really holds eleven names, which shows that the limit refuses it and not a shortage. A
// count of twenty digits must still be reported as above 10, not as an overflow or a non-number.
TEST(ControlFileListFile, HandEditedFilesThatCannotBeTakenAsTheyStand) {
  struct Case {
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"", "Input past end of file"},
      {"\x1a 1 \r\na\r\n", "Input past end of file"},
      {"\r\na\r\n", "Count of names is not a number"},
      {"one\r\na\r\n", "Count of names is not a number"},
      {" 1x\r\na\r\n", "Count of names is not a number"},
      {"-1\r\na\r\n", "Count of names is not a number"},
      {"1 2\r\na\r\nb\r\n", "Count of names is not a number"},
      {" 0 \r\n", "Count of names is below 1"},
      {" 11 \r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk\r\n",
       "Count of names is above 10"},
      {"99999999999999999999\r\n", "Count of names is above 10"},
      {" 3 \r\na\r\nb\r\n\x1a", "Count of names is 3 but the file holds 2"},
      {" 1 \r\n", "Count of names is 1 but the file holds 0"},
      {" 2 \r\na\r\n../x\r\n", "Name 2 is not a plain file name"},
      {" 1 \r\nsub\\x.ctl\r\n", "Name 1 is not a plain file name"},
      {" 1 \r\na\tb\r\n", "Name 1 is not a plain file name"},
      {" 1 \r\n.\r\n", "Name 1 is not a plain file name"},
      {" 1 \r\n  ..  \r\n", "Name 1 is not a plain file name"},
      {" 1 \r\n .\r\n", "Name 1 is not a plain file name"},
      {" 1 \r\n\r\n", "Name 1 is empty"},
      {" 1 \r\n    \r\n", "Name 1 is empty"},
      {" 1 \r\nabcdefgh.ctlx\r\n", "Name 1 is longer than 12 characters"},
  };
  for (const auto& c : cases) {
    try {
      ParseControlFileList(c.bytes, "Tarno.Cue");
      // Reached only when the parser accepts the bytes; the failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "taken: " << c.bytes;
    } catch (const files::FileError& e) {
      EXPECT_EQ(e.file(), "Tarno.Cue");
      EXPECT_EQ(e.reason(), c.reason) << c.bytes;
    }
  }
}

TEST(ControlFileListFile, WritesTheCountLineAndTwelveCharacterNames) {
  ControlFileList list;
  list.Count = 2;
  list.Name(1) = "tarno.ctl   ";
  list.Name(2) = " lead";  // short fields are padded
  // Lies past Count, so it must not appear in the output.
  list.Name(3) = "not listed  ";
  EXPECT_EQ(FormatControlFileList(list), " 2 \r\ntarno.ctl   \r\n lead       \r\n\x1a");
  list.Count = 10;
  for (int i = 1; i <= 10; ++i)
    list.Name(i) = text::Fit("file" + std::to_string(i) + ".ctl", kNameWidth);
  // Two digits widen the count line: blank, "10", blank, CR and LF make the six characters
  // compared.
  EXPECT_EQ(FormatControlFileList(list).substr(0, 6), " 10 \r\n");
  // The loop has overwritten the unlisted third name, so the list holds nothing that the file text
  // would lose.
  EXPECT_EQ(ParseControlFileList(FormatControlFileList(list)), list);
}

// The one answer to "which listed file does this name mean", for every option and screen.
TEST(ListedPosition, TrailingBlanksNeverCountEverythingElseDoes) {
  // Entries 2, 3 and 4 differ only by a leading blank or by case, so a lookup that trims or folds
  // too early lands on the wrong one.
  const ControlFileList list = ParseControlFileList(
      " 5 \r\ntarno.ctl\r\n notes.ctl\r\nNOTES.CTL\r\nnotes.ctl\r\nHubs.Ctl\r\n");
  // Position 0 means not listed. " NOTES.ctl  " loses its trailing blanks, has no exact match, and
  // then matches entry 2 in another case.
  const std::pair<const char*, int> cases[] = {
      {"tarno.ctl", 1},
      {"tarno.ctl   ", 1},  // as the list pads it
      {"notes.ctl", 4},     // the exact name before one in another case
      {"notes.ctl ", 4},    // trailing blanks never count
      {"NOTES.CTL", 3},
      {"Notes.Ctl", 3},   // else the first listed in any case
      {" notes.ctl", 2},  // a leading blank counts
      {" NOTES.ctl  ", 2},
      {"hubs.ctl", 5},
      {"  notes.ctl", 0},  // two leading blanks are another name
      {"notes.ct", 0},
      {"notes.ctl\t", 0},  // only the blank is a blank
      {"", 0},
      {"   ", 0},
  };
  for (const auto& [name, position] : cases)
    EXPECT_EQ(ListedPosition(list, name), position) << "'" << name << "'";
}

// The width stays 12: " notes" has six characters, so its six trailing blanks move to the front
// and join its own leading one, giving seven.
TEST(RightAligned, TrailingBlanksGoLeadingBlanksStay) {
  EXPECT_EQ(RightAligned("tarno.ctl   "), "   tarno.ctl");
  EXPECT_EQ(RightAligned(" notes      "), "       notes");
  EXPECT_EQ(RightAligned("abcdefgh.ctl"), "abcdefgh.ctl");
  EXPECT_EQ(RightAligned("            "), "            ");
}

using ControlFileListOnDisk = test::RegistryTest;

TEST_F(ControlFileListOnDisk, AFileFromDosIsReadAndWrittenBackInPlace) {
  for (const std::string name : {"TARNO.CUE", "Tarno.Cue"}) {
    // Declared inside the loop so that each spelling starts in an empty directory, which the load
    // and save then use without being given a path.
    test::TempDir fresh;
    fresh.Write(name, " 1 \r\nTARNO.CTL\r\n\x1a");
    app.ControlFiles = LoadControlFileList();
    EXPECT_EQ(app.ControlFiles.Name(1), "TARNO.CTL   ");
    SaveControlFileList(app.ControlFiles);
    // A save under a fixed lower-case name would leave a second file in this listing.
    EXPECT_EQ(fresh.Listing(), name + "\n");
    EXPECT_EQ(fresh.Read(name), " 1 \r\nTARNO.CTL   \r\n\x1a");
  }
}

TEST_F(ControlFileListOnDisk, AFailedLoadKeepsTheListInMemory) {
  SetList({"a", "b"});
  const ControlFileList before = app.ControlFiles;
  dir.Write("tarno.cue", " 3 \r\na\r\n");
  // The count promises three names and the file holds one, so the load throws before the
  // assignment can touch the list.
  EXPECT_THROW(app.ControlFiles = LoadControlFileList(), files::FileError);
  EXPECT_EQ(app.ControlFiles, before);
}

}  // namespace
}  // namespace lumeck::registry

/*
 * Checks the report of what saving a control file would drop or cut. A read over the defaults
 * hands on notes about lines; a SaveLossFinder made from the finished model then turns each note
 * into a loss or into nothing, and the tests compare line numbers and wording. The finder comes
 * after the read, because whether a line was replaced or repeated depends on what the model holds
 * at the end.
 */
#include "ctlfile/save_losses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ctlfile/model_support.h"

namespace lumeck::ctlfile {

// gtest finds PrintTo by argument-dependent lookup in the namespace of SaveLoss, so it has to
// stand outside the unnamed namespace below.
void PrintTo(const SaveLoss& loss, std::ostream* out) { *out << loss.Line << ": " << loss.What; }

namespace {

// Losses are listed in the order of their lines, counted from 1; an empty list means that a save
// drops nothing worth reporting.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<SaveLoss> losses;
};

const char* const kNoKeyword = "not kept: a line of no keyword Lumeck edits";

TEST(SaveLosses, EachKindOfLossAtItsLine) {
  const std::string x50 = std::string(41, 'x');  // "MAILPATH " and 41 more: 50 in all
  const Case cases[] = {
      {"a comment and a word Lumeck does not edit",
       Lines({"; main address", "NODE 1/1", "ECHOMAIL on"}),
       {{1, kNoKeyword}, {3, kNoKeyword}}},
      {"the normal form loses nothing: blank lines, blanks around, case, order",
       Lines({"", "   dupPath c:\\dup   ", "", "  node 1/1", "AKA 2:3/4"}),
       {}},
      {"a tab is not a blank", Lines({"\t", "NODE 1/1"}), {{1, kNoKeyword}}},
      {"cut to the width the save writes",
       Lines({"MAILPATH " + x50 + "yz", "POINTNET 1234567", "AKA 1:2/3 4:5/6 7:8/9 10:11/12",
              "PACKERS", "1/2 PKZIP -ex -a -whatever -more", "ENDPACKERS",
              "NODE 12345/67890 and then more"}),
       {{1, "cut to 50 characters"},
        {2, "cut to 14 characters"},
        {3, "cut to 24 characters"},
        {5, "cut to 28 characters"},
        {7, "cut to 25 characters"}}},
      {"a line that just fills its field, or has only blanks past it, loses nothing",
       Lines({"MAILPATH " + x50, "NODE 1/1" + std::string(40, ' ')}),
       {}},
      {"AKA lines past the tenth",
       Lines(Numbered("AKA 1:1/", 12)),
       {{11, "not kept: an 11th AKA line"}, {12, "not kept: a 12th AKA line"}}},
      {"an 11th AKA line that repeats a kept one loses nothing",
       Lines(Concat({Numbered("AKA 1:1/", 10), {"aka 1:1/3"}})),
       {}},
      {"earlier lines replaced by the last of their keyword",
       Lines({"MAILPATH a", "NODE 1/1", "MAILPATH b", "POINTNET 1", "MAILPATH c", "POINTNET 2"}),
       {{1, "not kept: replaced by the MAILPATH line at line 5"},
        {3, "not kept: replaced by the MAILPATH line at line 5"},
        {4, "not kept: replaced by the POINTNET line at line 6"}}},
      {"a repeated identical line loses nothing",
       Lines({"NODE 1/1", "DUPPATH d", "node 1/1 "}),
       {}},
      {"a replaced line is not also cut",
       Lines({"NODE 12345/67890 and then more", "NODE 1/1"}),
       {{1, "not kept: replaced by the NODE line at line 2"}}},
      {"packer lines past the sixtieth; a blank one is no loss",
       Lines(Concat({{"PACKERS"}, Numbered("1/", 61), {"", "2/2 ARC A", "ENDPACKERS"}})),
       {{62, "not kept: a 61st packer line"}, {64, "not kept: a 63rd packer line"}}},
      {"words after PACKERS and ENDPACKERS",
       Lines({"PACKERS for the hubs", "1/1 ARC A", "ENDPACKERS of the hubs", "PACKERSX",
              "1/2 ARC A", "ENDPACKERS"}),
       {{1, "not kept: the words after PACKERS"},
        {3, "not kept: the words after ENDPACKERS"},
        {4, "not kept: the words after PACKERS"}}},
      {"a file whose blocks hold nothing loses them whole",
       Lines({"PACKERS", "ENDPACKERS", "NODE 1/1", "PACKERS please", "ENDPACKERS now"}),
       {{1, "not kept: a PACKERS block that holds no line"},
        {4, "not kept: a PACKERS block that holds no line"}}},
      {"an empty block beside a kept one loses nothing",
       Lines({"PACKERS", "ENDPACKERS", "PACKERS", "1/1 ARC A", "ENDPACKERS"}),
       {}},
      {"a block of one blank line is kept", Lines({"PACKERS", "", "ENDPACKERS"}), {}},
      {"ENDPACKERS with no block open",
       Lines({"ENDPACKERS", "NODE 1/1", "endpackers again"}),
       {{1, "not kept: an ENDPACKERS line outside a PACKERS block"},
        {3, "not kept: an ENDPACKERS line outside a PACKERS block"}}},
      {"a stray ENDPACKERS that a kept block writes anyway",
       Lines({"ENDPACKERS", "PACKERS", "1/1 ARC A", "ENDPACKERS"}),
       {}},
      {"text after the byte 26, at the line that holds it",
       "NODE 1/1\r\n\x1a; old notes\r\n",
       {{2, "not kept: the text after the end-of-file byte 26"}}},
      {"the byte 26 within a line",
       "NODE 1/1\x1a junk",
       {{1, "not kept: the text after the end-of-file byte 26"}}},
      {"only blanks, line ends and more bytes 26 after it", "NODE 1/1\r\n\x1a\r\n  \x1a\n\x1a", {}},
      {"lines counted as the reader counts them: CR CR LF is one line end",
       "NODE 1/1\r\r\n; note\r\r\nAKA 1:1/1\r; lone CR\r\n",
       {{2, kNoKeyword}, {4, kNoKeyword}}},
  };
  for (const Case& c : cases) {
    ControlFile file;
    SetDefaults(file, kDefaultAddress);
    const std::vector<ReadNote> notes = ReadNotes(file, c.bytes);
    EXPECT_EQ(LossesOf(file, notes), c.losses) << c.name;
    // Asking for notes must not change the reading: the model has to equal one read without a
    // callback.
    EXPECT_EQ(file, ReadOverDefaults(c.bytes)) << c.name << ": the report changed the model";
  }
}

TEST(SaveLosses, AFileLumeckWroteLosesNothing) {
  const std::string bytes = Lines({"NODE 1/1", "AKA 2:3/4", "PACKERS", "", "1/2 ARC A",
                                   "ENDPACKERS", "DUPPATH d", "MAILPATH m"});
  ControlFile file;
  SetDefaults(file, kDefaultAddress);
  // Stricter than an empty list of losses: the read may not hand on a single note, not even for
  // the blank packer line.
  EXPECT_EQ(ReadNotes(file, bytes).size(), 0u);
}

// The suffix follows the last digit unless the last two are 11 to 13: 101st but 111th. The article
// follows the spoken number, so 8, 18, 81, 800, 11 and 11000 take "an", while 111 and 1100 take
// "a" although they too begin with 11.
TEST(NumberedPlace, SuffixAndArticle) {
  const std::pair<int, const char*> cases[] = {
      {1, "a 1st"},         {2, "a 2nd"},     {3, "a 3rd"},      {4, "a 4th"},
      {8, "an 8th"},        {11, "an 11th"},  {12, "a 12th"},    {13, "a 13th"},
      {18, "an 18th"},      {21, "a 21st"},   {22, "a 22nd"},    {23, "a 23rd"},
      {61, "a 61st"},       {81, "an 81st"},  {101, "a 101st"},  {111, "a 111th"},
      {112, "a 112th"},     {113, "a 113th"}, {800, "an 800th"}, {1100, "a 1100th"},
      {11000, "an 11000th"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(NumberedPlace(n), text) << n;
}

}  // namespace
}  // namespace lumeck::ctlfile

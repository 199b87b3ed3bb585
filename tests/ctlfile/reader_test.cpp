/*
 * Pins down which model a control file's bytes turn into. A table row pairs the bytes with a
 * function that changes a model; CheckCases sets the defaults, applies that function and compares
 * the result with a read of the bytes over the same defaults. Since whole models are compared, a
 * field that changes without the row saying so fails too. The defaults must be set before the
 * read, which replaces just the fields its lines name: whatever it does not find keeps its
 * default.
 */
#include "ctlfile/reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ctlfile/model_support.h"

namespace lumeck::ctlfile {
namespace {

using namespace std::string_literals;

// Pads an expected field with blanks to its stored width. The rows about cutting write their
// results out instead, so a wrong cut in Fit cannot hide there.
std::string F(std::string_view text, std::size_t width) { return text::Fit(text, width); }

TEST(SetDefaults, NodeFromTheAddressEverythingElseEmpty) {
  ControlFile file = ReadOverDefaults(
      Lines({"NODE 9/9", "AKA 1:2/3", "AKA 1:2/4", "AKA 1:2/5", "POINTNET 7", "PACKERS",
             "1/2 ARC A", "ENDPACKERS", "DUPPATH C:\\DUP", "OUTBOUNDPATH C:\\OUT"}));
  // These two fields do not come from the file's text; the check below expects SetDefaults to
  // leave them alone.
  file.FileName = "tarno.ctl";
  file.ListPosition = 3;
  ASSERT_EQ(file.AkaCount, 3);

  // A new file opened after one with three AKAs.
  SetDefaults(file, "77/88      ");
  ControlFile expected;
  // "NODE " and the 11-character address make 16, and 9 blanks fill the field to 25. Apart from
  // these three assignments a fresh ControlFile is expected, so a leftover AKA, packer or path
  // would show.
  expected.NodeLine = "NODE 77/88               ";
  expected.FileName = "tarno.ctl";
  expected.ListPosition = 3;
  EXPECT_EQ(file, expected) << "nothing of the file read before stays in the model";
  EXPECT_TRUE(IsDefined(file, Keyword::kNode));
  for (Keyword k : {Keyword::kAka, Keyword::kPointnet, Keyword::kPackers, Keyword::kDupPath,
                    Keyword::kOutboundPath})
    EXPECT_FALSE(IsDefined(file, k)) << static_cast<int>(k);
}

// The function gets a model that already holds the default node and empty fields, so a row states
// just what its bytes change.
struct ReadCase {
  const char* name;
  std::string bytes;
  std::function<void(ControlFile&)> expect;  // applied to the defaults
};

void Nothing(ControlFile&) {}

// The table is built at the first call and shared by reference afterwards. Keywords match as
// prefixes after blanks around the line are trimmed, which is why NODES counts as NODE and a
// leading tab hides one. The row with a NUL byte needs its s suffix: without it the string would
// end at the NUL.
const std::vector<ReadCase>& KeywordCases() {
  static const std::vector<ReadCase> cases = {
      {"empty file", "", Nothing},
      {"only the end-of-file byte", "\x1a", Nothing},
      {"lower-case NODE with blanks around it", "   node 1:2/3   \r\n",
       [](ControlFile& f) { f.NodeLine = "NODE 1:2/3               "; }},
      {"NODES line is a NODE line", "NODES 5/6\r\n",
       [](ControlFile& f) { f.NodeLine = F("NODES 5/6", 25); }},
      {"comment mentioning NODE is skipped", "; NODE 5/6 is the main address\r\n", Nothing},
      {"later NODE replaces earlier", "NODE 1/1\r\nNODE 2/2\r\n",
       [](ControlFile& f) { f.NodeLine = F("NODE 2/2", 25); }},
      {"NODE cut at 25", "NODE 12345/67890 and then more\r\n",
       [](ControlFile& f) { f.NodeLine = "NODE 12345/67890 AND THEN"; }},
      {"AKA without a blank after the keyword", "aka2:3/4\r\n",
       [](ControlFile& f) {
         f.AkaLines[0] = F("AKA2:3/4", 24);
         f.AkaCount = 1;
       }},
      {"12 AKA lines keep the first 10", Lines(Numbered("AKA 1:1/", 12)),
       [](ControlFile& f) {
         // The first lines win here, unlike NODE and POINTNET, where the last one does; the count
         // stops at 10.
         for (int i = 0; i < 10; ++i) f.AkaLines[i] = F("AKA 1:1/" + std::to_string(i + 1), 24);
         f.AkaCount = 10;
       }},
      {"AKA lines cut at 24", "AKA 1:2/3 4:5/6 7:8/9 10:11/12\r\n",
       [](ControlFile& f) {
         f.AkaLines[0] = "AKA 1:2/3 4:5/6 7:8/9 10";
         f.AkaCount = 1;
       }},
      {"POINTNET last wins, cut at 14", "POINTNET 1\r\npointnet 22222222\r\n",
       [](ControlFile& f) { f.PointnetLine = "POINTNET 22222"; }},
      {"60-character DUPPATH keeps 50", "DUPPATH " + std::string(52, 'x') + "\r\n",
       [](ControlFile& f) { f.DupPathLine = "DUPPATH " + std::string(42, 'X'); }},
      {"FILESPATH cut at 50 the same way", "FILESPATH " + std::string(60, 'y') + "\r\n",
       [](ControlFile& f) { f.FilesPathLine = "FILESPATH " + std::string(40, 'Y'); }},
      {"every path keyword, any case",
       Lines({"duppath a", "MailPath b", "FILESPATH c", "outboundpath d", "ArchivePath e",
              "QUICKBBSPATH f"}),
       [](ControlFile& f) {
         f.DupPathLine = F("DUPPATH A", 50);
         f.MailPathLine = F("MAILPATH B", 50);
         f.FilesPathLine = F("FILESPATH C", 50);
         f.OutboundPathLine = F("OUTBOUNDPATH D", 50);
         f.ArchivePathLine = F("ARCHIVEPATH E", 50);
         f.QuickBbsPathLine = F("QUICKBBSPATH F", 50);
       }},
      {"path keyword too short to match", "DUPPAT x\r\nMAILPAT y\r\n", Nothing},
      {"tab is not trimmed", "\tNODE 1/1\r\nDUPPATH x\t\r\n",
       [](ControlFile& f) { f.DupPathLine = F("DUPPATH X\t", 50); }},
      {"only a-z upper-cased; NUL and high bytes kept", "node \xe9\xe4\0z\x7f\r\n"s,
       [](ControlFile& f) { f.NodeLine = F("NODE \xe9\xe4\0Z\x7f"s, 25); }},
      {"lone LF, lone CR, LF CR and a last line without an end",
       "NODE 1/1\nPOINTNET 7\rDUPPATH a\r\nMAILPATH b\n\rFILESPATH c",
       [](ControlFile& f) {
         // LF CR may count as one line end or two without changing this result, since a blank line
         // outside a packers block is skipped.
         f.NodeLine = F("NODE 1/1", 25);
         f.PointnetLine = F("POINTNET 7", 14);
         f.DupPathLine = F("DUPPATH A", 50);
         f.MailPathLine = F("MAILPATH B", 50);
         f.FilesPathLine = F("FILESPATH C", 50);
       }},
      {"bytes after 0x1A ignored", "NODE 1/1\x1a\r\nNODE 2/2\r\nAKA 3/3\r\n",
       [](ControlFile& f) { f.NodeLine = F("NODE 1/1", 25); }},
      {"unknown words, blank lines and a stray ENDPACKERS skipped",
       Lines({"", "   ", "ECHOMAIL on", "ENDPACKERS", "endpackers", "POINTNET 3"}),
       [](ControlFile& f) { f.PointnetLine = F("POINTNET 3", 14); }},
  };
  return cases;
}

// Between PACKERS and a line that starts with ENDPACKERS each line is an entry, whatever it says;
// outside a block the same text would be a keyword, a comment or a skipped blank.
const std::vector<ReadCase>& PackerCases() {
  static const std::vector<ReadCase> cases = {
      {"one block, trimmed, upper-cased, in order",
       Lines({"PACKERS", "  1/2 pkzip/aex  ", "3/4 LHARC A", "ENDPACKERS"}),
       [](ControlFile& f) {
         f.PackerLines[0] = F("1/2 PKZIP/AEX", 28);
         f.PackerLines[1] = F("3/4 LHARC A", 28);
         f.PackerCount = 2;
       }},
      {"an empty first block line is a blank entry that counts",
       Lines({"PACKERS", "", "1/2 ARC A", "ENDPACKERS"}),
       [](ControlFile& f) {
         // Entry 0 is not set because a blank entry equals its default; the count of 2 is what
         // shows that the line was taken.
         f.PackerLines[1] = F("1/2 ARC A", 28);
         f.PackerCount = 2;
       }},
      {"a block of one blank line", Lines({"PACKERS", "   ", "ENDPACKERS"}),
       [](ControlFile& f) { f.PackerCount = 1; }},
      {"keywords, comments and blank lines inside the block are entries",
       Lines({"PACKERS", "NODE 9/9", "; comment", "", "DUPPATH x", "PACKERS", "ENDPACKERS"}),
       [](ControlFile& f) {
         f.PackerLines[0] = F("NODE 9/9", 28);
         f.PackerLines[1] = F("; COMMENT", 28);
         // Entry 2 is the blank line. A PACKERS line inside a block opens nothing new, it becomes
         // entry 4.
         f.PackerLines[3] = F("DUPPATH X", 28);
         f.PackerLines[4] = F("PACKERS", 28);
         f.PackerCount = 5;
       }},
      {"rest of PACKERS line ignored; any ENDPACKERS... line closes",
       Lines({"packers please", "1/2 ARC A", "  endpackers here", "NODE 5/5"}),
       [](ControlFile& f) {
         f.PackerLines[0] = F("1/2 ARC A", 28);
         f.PackerCount = 1;
         f.NodeLine = F("NODE 5/5", 25);
       }},
      {"packer line cut at 28",
       Lines({"PACKERS", "1/2 PKZIP -ex -a -whatever -more", "ENDPACKERS"}),
       [](ControlFile& f) {
         f.PackerLines[0] = "1/2 PKZIP -EX -A -WHATEVER -";
         f.PackerCount = 1;
       }},
      {"two blocks add to one list",
       Lines({"PACKERS", "1/1 A", "1/2 B", "ENDPACKERS", "NODE 7/7", "PACKERS", "2/1 C", "2/2 D",
              "ENDPACKERS"}),
       [](ControlFile& f) {
         f.PackerLines[0] = F("1/1 A", 28);
         f.PackerLines[1] = F("1/2 B", 28);
         f.PackerLines[2] = F("2/1 C", 28);
         f.PackerLines[3] = F("2/2 D", 28);
         f.PackerCount = 4;
         f.NodeLine = F("NODE 7/7", 25);
       }},
      {"block without ENDPACKERS ends with the file", "PACKERS\r\n1/1 A\r\n1/2 B",
       [](ControlFile& f) {
         f.PackerLines[0] = F("1/1 A", 28);
         f.PackerLines[1] = F("1/2 B", 28);
         f.PackerCount = 2;
       }},
      {"final line end adds no empty entry", "PACKERS\r\n1/1 A\r\n",
       [](ControlFile& f) {
         // Inside an open block a blank line would count, so the last CR LF must not be taken as
         // the start of one more line.
         f.PackerLines[0] = F("1/1 A", 28);
         f.PackerCount = 1;
       }},
      {"PACKERS as the last line", "NODE 1/1\r\nPACKERS\x1a",
       [](ControlFile& f) { f.NodeLine = F("NODE 1/1", 25); }},
      {"65-line block keeps 60 and still ends at ENDPACKERS",
       Lines(Concat({{"PACKERS"}, Numbered("1/", 65), {"ENDPACKERS", "NODE 5/5"}})),
       [](ControlFile& f) {
         for (int i = 0; i < 60; ++i) f.PackerLines[i] = F("1/" + std::to_string(i + 1), 28);
         f.PackerCount = 60;
         // The 5 surplus lines are dropped but still read through; otherwise ENDPACKERS would be
         // missed and this NODE lost.
         f.NodeLine = F("NODE 5/5", 25);
       }},
      {"surplus lines are not taken for keywords",
       Lines(Concat({{"PACKERS"}, Numbered("1/", 60), {"NODE 9/9", "DUPPATH x", "ENDPACKERS"}})),
       [](ControlFile& f) {
         for (int i = 0; i < 60; ++i) f.PackerLines[i] = F("1/" + std::to_string(i + 1), 28);
         f.PackerCount = 60;
       }},
      {"blocks over 60 in all keep the first 60",
       Lines(Concat({{"PACKERS"},
                     Numbered("1/", 40),
                     {"ENDPACKERS", "PACKERS"},
                     Numbered("2/", 30),
                     {"ENDPACKERS", "POINTNET 4"}})),
       [](ControlFile& f) {
         for (int i = 0; i < 40; ++i) f.PackerLines[i] = F("1/" + std::to_string(i + 1), 28);
         // The limit spans blocks: 40 entries leave room for 20 of the second block's 30, which
         // land at 40 to 59.
         for (int i = 0; i < 20; ++i) f.PackerLines[40 + i] = F("2/" + std::to_string(i + 1), 28);
         f.PackerCount = 60;
         f.PointnetLine = F("POINTNET 4", 14);
       }},
  };
  return cases;
}

void CheckCases(const std::vector<ReadCase>& cases) {
  for (const auto& c : cases) {
    ControlFile expected;
    SetDefaults(expected, kDefaultAddress);
    c.expect(expected);
    EXPECT_EQ(ReadOverDefaults(c.bytes), expected) << c.name;
  }
}

TEST(ReadControlFile, Keywords) { CheckCases(KeywordCases()); }
TEST(ReadControlFile, PackersBlock) { CheckCases(PackerCases()); }

// A file converted to DOS line ends twice (CR CR LF) reads as the CR LF file it was.
TEST(ReadControlFile, CrCrLfReadsAsCrLf) {
  const std::vector<std::string> lines = {"NODE 1/1",       "AKA 2:3/4",   "PACKERS",
                                          "1/2 ARC A",      "3/4 LHARC A", "ENDPACKERS",
                                          "DUPPATH C:\\DUP"};
  std::string twice;
  // Were the first CR taken as a line end of its own, an empty line would follow each line, and
  // the block would hold 5 entries instead of 2.
  for (const auto& line : lines) twice += line + "\r\r\n";
  const ControlFile file = ReadOverDefaults(twice);
  EXPECT_EQ(file, ReadOverDefaults(Lines(lines)));
  // Checked on its own, since the comparison above would also pass if both reads went wrong alike.
  EXPECT_EQ(file.PackerCount, 2);
}

TEST(ReadControlFile, EmptyFileKeepsTheDefaultNode) {
  const ControlFile file = ReadOverDefaults("");
  EXPECT_EQ(file.NodeLine, "NODE 123/45              ");
  EXPECT_TRUE(IsDefined(file, Keyword::kNode));
}

}  // namespace
}  // namespace lumeck::ctlfile

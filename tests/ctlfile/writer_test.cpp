/*
 * Checks the bytes a model is saved as, and that reading them back gives the same model. NODE
 * comes first and the paths last, with AKA, POINTNET and packers lines between them when the model
 * holds any; fields are padded or cut to a fixed width. The round-trip tests run reader and writer
 * in turn, so a change to either one can fail them.
 */
#include "ctlfile/writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ctlfile/model_support.h"
#include "ctlfile/reader.h"
#include "files/dos_lines.h"

namespace lumeck::ctlfile {
namespace {

// With no path defined, a save still holds five of these.
const std::string kBlank50 = std::string(50, ' ') + "\r\n";

std::string F(std::string_view text, std::size_t width) { return text::Fit(text, width); }

ControlFile NewFile() {
  ControlFile file;
  SetDefaults(file, kDefaultAddress);
  return file;
}

TEST(WriteControlFile, NewFileIsTheNodeLineAndFiveBlankPathLines) {
  // "NODE 123/45" is 11 characters long, so 14 blanks pad it to 25.
  EXPECT_EQ(WriteControlFile(NewFile()), "NODE 123/45              \r\n" + kBlank50 + kBlank50 +
                                             kBlank50 + kBlank50 + kBlank50 + "\x1a");
}

// A row lists the bytes without the final byte 26, which the loop below appends.
struct WriteCase {
  const char* name;
  std::function<void(ControlFile&)> change;  // applied to a new file
  std::string expected;
};

TEST(WriteControlFile, FixedOrderAndWidths) {
  const std::string node = "NODE 123/45              \r\n";
  const std::vector<WriteCase> cases = {
      {"three AKAs follow NODE, padded to 24; entries past the count unwritten",
       [](ControlFile& f) {
         f.AkaLines[0] = F("AKA 1:2/3", 24);
         f.AkaLines[1] = F("AKA 1:2/4", 24);
         f.AkaLines[2] = F("AKA 1:2/5 1:2/6", 24);
         // The fourth entry is filled but lies past AkaCount, so it must not show up in the
         // output: the count decides, not the content.
         f.AkaLines[3] = F("AKA 9:9/9", 24);
         f.AkaCount = 3;
       },
       node + "AKA 1:2/3               \r\n" + "AKA 1:2/4               \r\n" +
           "AKA 1:2/5 1:2/6         \r\n" + kBlank50 + kBlank50 + kBlank50 + kBlank50 + kBlank50},
      {"POINTNET when defined, at 14", [](ControlFile& f) { f.PointnetLine = F("POINTNET 7", 14); },
       node + "POINTNET 7    \r\n" + kBlank50 + kBlank50 + kBlank50 + kBlank50 + kBlank50},
      {"packers block with bare keywords and 28-wide entries",
       [](ControlFile& f) {
         f.PackerLines[0] = F("1/2 PKZIP/AEX", 28);
         // A blank entry below the count is written like the others, as 28 blanks; left out, it
         // would shift the list when read back.
         f.PackerLines[1] = std::string(28, ' ');
         f.PackerLines[2] = F("3/4 ARC A", 28);
         f.PackerCount = 3;
       },
       node + "PACKERS\r\n" + "1/2 PKZIP/AEX               \r\n" + std::string(28, ' ') + "\r\n" +
           "3/4 ARC A                   \r\n" + "ENDPACKERS\r\n" + kBlank50 + kBlank50 + kBlank50 +
           kBlank50 + kBlank50},
      {"PackerCount 0 writes no block even with entries",
       [](ControlFile& f) { f.PackerLines[1] = F("1/2 ARC A", 28); },
       node + kBlank50 + kBlank50 + kBlank50 + kBlank50 + kBlank50},
      {"OUTBOUNDPATH between FILESPATH and ARCHIVEPATH",
       [](ControlFile& f) {
         // With all six paths set there are six path lines, one more than in a file with none.
         f.DupPathLine = F("DUPPATH D", 50);
         f.MailPathLine = F("MAILPATH M", 50);
         f.FilesPathLine = F("FILESPATH F", 50);
         f.OutboundPathLine = F("OUTBOUNDPATH O", 50);
         f.ArchivePathLine = F("ARCHIVEPATH A", 50);
         f.QuickBbsPathLine = F("QUICKBBSPATH Q", 50);
       },
       node + F("DUPPATH D", 50) + "\r\n" + F("MAILPATH M", 50) + "\r\n" + F("FILESPATH F", 50) +
           "\r\n" + F("OUTBOUNDPATH O", 50) + "\r\n" + F("ARCHIVEPATH A", 50) + "\r\n" +
           F("QUICKBBSPATH Q", 50) + "\r\n"},
      {"undefined NODE is a line of 25 blanks",
       [](ControlFile& f) { f.NodeLine = std::string(25, ' '); },
       std::string(25, ' ') + "\r\n" + kBlank50 + kBlank50 + kBlank50 + kBlank50 + kBlank50},
      {"fields of the wrong width still written at full width",
       [](ControlFile& f) {
         // The writer fits each field itself rather than rely on the model: the 8-character NODE
         // grows to 25, and the DUPPATH line shrinks from 8 + 60 to 8 + 42 = 50.
         f.NodeLine = "NODE 1/1";
         f.DupPathLine = "DUPPATH " + std::string(60, 'X');
       },
       F("NODE 1/1", 25) + "\r\n" + "DUPPATH " + std::string(42, 'X') + "\r\n" + kBlank50 +
           kBlank50 + kBlank50 + kBlank50},
  };
  for (const auto& c : cases) {
    ControlFile file = NewFile();
    c.change(file);
    EXPECT_EQ(WriteControlFile(file), c.expected + "\x1a") << c.name;
  }
}

TEST(WriteControlFile, EndsWithCrLfAndOneEndOfFileByte) {
  ControlFile file = NewFile();
  file.AkaLines[0] = F("AKA 1:2/3", 24);
  file.AkaCount = 1;
  const std::string bytes = WriteControlFile(file);
  // With fewer than 3 bytes the subtraction below would wrap around and substr would throw.
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\r\n\x1a");
  // find gives the first match, so a match at the last position rules out an earlier one.
  EXPECT_EQ(bytes.find('\x1a'), bytes.size() - 1);
}

// A file as an operator might have written it, then read, written and read again.
TEST(WriteControlFile, ReadWriteReadGivesTheSameModel) {
  const std::vector<std::string> fixtures = {
      "",
      "node 2:280/17\r\n",
      "; main address\r\nNODE 1/1\r\nAKA 2:3/4\r\naka 5:6/7 8:9/10\r\nPOINTNET 2000\r\n",
      "PACKERS\r\n1/2 pkzip/aex\r\n\r\n3/4 LHARC A\r\nENDPACKERS\r\nDUPPATH C:\\DUP\r\n",
      "OUTBOUNDPATH C:\\OUT\r\nQUICKBBSPATH C:\\QBBS\\\r\narchivepath c:\\arc\r\n",
      "DUPPATH " + std::string(70, 'd') + "\r\nNODE\tX \r\n",
      "PACKERS\r\nPACKERS\r\nNODE 1/1\r\nENDPACKERSX\r\nENDPACKERS\r\n",
  };
  for (const auto& bytes : fixtures) {
    // Comments and surplus text go at the first read, so the comparison starts from this model and
    // not from the fixture's bytes.
    const ControlFile first = ReadOverDefaults(bytes);
    const std::string written = WriteControlFile(first);
    const ControlFile second = ReadOverDefaults(written);
    EXPECT_EQ(second, first) << testing::PrintToString(bytes);
    EXPECT_EQ(WriteControlFile(second), written) << "saving twice differs";
  }
}

// A block whose first line is blank survives a save whole: the blank entry is written as 28
// blanks and counts again when read back.
TEST(WriteControlFile, ABlankFirstPackerLineSurvivesASave) {
  const std::string blank(28, ' ');
  struct Case {
    std::string bytes;
    std::vector<std::string> block;  // the lines written between PACKERS and ENDPACKERS
  } cases[] = {
      {"PACKERS\r\n\r\n1/2 ARC A\r\nENDPACKERS\r\n", {blank, F("1/2 ARC A", 28)}},
      {"PACKERS\r\n\r\nENDPACKERS\r\n", {blank}},
  };
  for (const Case& c : cases) {
    const ControlFile first = ReadOverDefaults(c.bytes);
    const std::string written = WriteControlFile(first);
    std::vector<std::string> expected = {F("NODE 123/45", 25), "PACKERS"};
    expected.insert(expected.end(), c.block.begin(), c.block.end());
    expected.emplace_back("ENDPACKERS");
    for (int i = 0; i < 5; ++i) expected.emplace_back(50, ' ');
    // JoinLines has to supply the CR LF ends and the final byte 26, as the expected lines hold
    // neither.
    EXPECT_EQ(written, files::JoinLines(expected)) << testing::PrintToString(c.bytes);
    EXPECT_EQ(ReadOverDefaults(written), first) << testing::PrintToString(c.bytes);
  }
}

// The one case where the model does not come back whole.
TEST(WriteControlFile, LossyRoundTrips) {
  // An empty NODE line is skipped on reading, so the default address comes back.
  ControlFile noNode = NewFile();
  noNode.NodeLine = std::string(25, ' ');
  // The second read is given 9/9 instead of 123/45, so the result shows that the node came from
  // the defaults and not from the file written.
  EXPECT_EQ(ReadOverDefaults(WriteControlFile(noNode), "9/9").NodeLine, F("NODE 9/9", 25));
}

}  // namespace
}  // namespace lumeck::ctlfile

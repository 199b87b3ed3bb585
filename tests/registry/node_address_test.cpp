#include "registry/node_address.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "files/atomic_save.h"
#include "files/file_error.h"
#include "files/seen_content.h"
#include "registry/control_file_list.h"
#include "registry/registry_fixture.h"

namespace lumeck::registry {
namespace {

using test::RegistryTest;

// The first "/" divides the address, and blanks are trimmed from each half before it is justified:
// "  12 /45   " gives "12" and "45", then three blanks go before each.
TEST(SplitNodeAddress, HalvesRightJustified) {
  struct Case {
    const char* address;
    const char* net;
    const char* node;
  } cases[] = {
      {"123/45     ", "  123", "   45"},
      {"45         ", "     ", "   45"},  // no "/": all of it is the node
      {"  12 /45   ", "   12", "   45"},  // blanks around the halves
      {"1 2/3 4    ", "  1 2", "  3 4"},  // blanks inside a half stay
      {"1/2/3      ", "    1", "  2/3"},  // a second "/" stays in the node half
      {"123/       ", "  123", "     "},
      {"/45        ", "     ", "   45"},
      {"           ", "     ", "     "},
      {"", "     ", "     "},
      // Halves longer than five are kept whole, never cut.
      {"1234567/89 ", "1234567", "   89"},
      {"12/34567890", "   12", "34567890"},
  };
  for (const auto& c : cases) {
    const NodeHalves halves = SplitNodeAddress(c.address);
    EXPECT_EQ(halves.NetPart, c.net) << '"' << c.address << '"';
    EXPECT_EQ(halves.NodePart, c.node) << '"' << c.address << '"';
  }
}

// Blanks around a half go, those inside stay: "  123" and "   45" become "123/45", six characters,
// and five blanks bring it to 11.
TEST(JoinNodeAddress, NetSlashNodePaddedToEleven) {
  struct Case {
    const char* net;
    const char* node;
    const char* address;
  } cases[] = {
      {"  123", "   45", "123/45     "},
      {"123", "45", "123/45     "},
      {"12345", "67890", "12345/67890"},
      {"123", "     ", "123/       "},
      {"", "45", "/45        "},
      {"1 2", "  3", "1 2/3      "},
      {"1234567", "12345", "1234567/12345"},  // longer than 11: kept whole
  };
  for (const auto& c : cases)
    EXPECT_EQ(JoinNodeAddress(c.net, c.node), c.address) << c.net << "|" << c.node;
}

// Only blanks may be dropped past the 11th character; the 13 characters of "123456/123456" all
// stay.
TEST(NodeAddressFile, ReadsTheFirstLine) {
  struct Case {
    std::string bytes;
    std::string address;
  } cases[] = {
      {"123/45     \r\n\x1a", "123/45     "},
      {"123/45\r\n", "123/45     "},  // padded
      {"123/45\n", "123/45     "},    // a lone LF ends the line too
      {"123/45", "123/45     "},      // no line end at all
      {"123/45\x1a"
       "999/9\r\n",
       "123/45     "},
      {"1/2\r\nsecond line\r\n", "1/2        "},
      {"\r\n", "           "},                 // a line, though empty
      {"123/45         \r\n", "123/45     "},  // blanks past the 11th are dropped
      {"123456/123456\r\n", "123456/123456"},  // anything else past the 11th is kept
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNodeAddressFile(c.bytes), c.address) << c.bytes;
}

// An empty line still counts as a line, but a file that is empty or starts with byte 26 has none.
TEST(NodeAddressFile, NoLineAtAllIsAnError) {
  // The last literal is split because a hex escape takes in every hex digit after it, so "\x1a123"
  // would not be byte 26 followed by "123".
  for (const std::string bytes : {"", "\x1a",
                                  "\x1a"
                                  "123/45\r\n"}) {
    try {
      ParseNodeAddressFile(bytes, "NODE.CUE");
      // Makes a parse that returns count as a failure.
      ADD_FAILURE() << "no error for \"" << bytes << '"';
    } catch (const files::FileError& e) {
      EXPECT_EQ(e.file(), "NODE.CUE");
      EXPECT_EQ(e.reason(), "Input past end of file");
    }
  }
}

// The address is padded to 11 before the line end, so a blank one still writes eleven blanks.
TEST(NodeAddressFile, WritesElevenCharactersCrLfAndByte26) {
  EXPECT_EQ(FormatNodeAddressFile("123/45"), "123/45     \r\n\x1a");
  EXPECT_EQ(FormatNodeAddressFile(std::string(11, ' ')), std::string(11, ' ') + "\r\n\x1a");
  EXPECT_EQ(FormatNodeAddressFile("123456/123456"), "123456/123456\r\n\x1a");
}

using NodeAddressFileOnDisk = RegistryTest;

TEST_F(NodeAddressFileOnDisk, AnUpperCaseFileFromDosIsReadAndWrittenBackInPlace) {
  dir.Write("NODE.CUE", "12/34\r\n\x1a");
  app.NodeAddress = LoadNodeAddress();
  EXPECT_EQ(app.NodeAddress, "12/34      ");
  SaveNodeAddress("56/78");
  // The save must reuse the upper-case name; a new "node.cue" would show up as a second entry.
  EXPECT_EQ(dir.Listing(), "NODE.CUE\n");
  EXPECT_EQ(dir.Read("NODE.CUE"), "56/78      \r\n\x1a");
}

// Only the head of a registry file is read; what lies beyond it (lines of another program, a
// block of holes) is no change on disk, and the backup keeps the whole file it replaces.
TEST_F(NodeAddressFileOnDisk, AFileLongerThanItsHeadIsSavedAfterItWasRead) {
  const std::string tail(200000, 'x');
  for (const bool backup : {false, true}) {
    dir.Write("node.cue", "12/34\r\n" + tail);
    dir.Write("tarno.cue", " 1 \r\ntarno.ctl\r\n" + tail);
    files::SeenContent node;
    files::SeenContent list;
    LoadNodeAddress(&node);
    const ControlFileList files = LoadControlFileList(&list);
    ::unlink("node.cue~");
    ::unlink("tarno.cue~");
    EXPECT_EQ(SaveNodeAddress("56/78", {.Backup = backup, .Unchanged = &node}),
              files::SaveResult::Written);
    EXPECT_EQ(SaveControlFileList(files, {.Backup = backup, .Unchanged = &list}),
              files::SaveResult::Written);
    EXPECT_EQ(dir.Read("node.cue"), "56/78      \r\n\x1a");
    EXPECT_EQ(dir.Read("tarno.cue"), " 1 \r\ntarno.ctl   \r\n\x1a");
    if (backup) {
      EXPECT_EQ(dir.Read("node.cue~"), "12/34\r\n" + tail);
      EXPECT_EQ(dir.Read("tarno.cue~"), " 1 \r\ntarno.ctl\r\n" + tail);
    }
  }
}

// The fixture's directory starts without the file, so the load fails on opening it, and the error
// carries the lower-case default name with the system's own text.
TEST_F(NodeAddressFileOnDisk, MissingFileGivesTheSystemsReason) {
  try {
    app.NodeAddress = LoadNodeAddress();
    ADD_FAILURE() << "no error";
  } catch (const files::FileError& e) {
    EXPECT_EQ(e.file(), "node.cue");
    EXPECT_EQ(e.reason(), "No such file or directory");
  }
}

}  // namespace
}  // namespace lumeck::registry

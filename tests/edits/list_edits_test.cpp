// The edits of the list families, one mechanism for AKA and PACKERS alike.
#include <gtest/gtest.h>

#include <string>

#include "ctlfile/keywords.h"
#include "ctlfile/reader.h"
#include "ctlfile/writer.h"
#include "edits/keyword_edits.h"
#include "text/fixed_text.h"

namespace lumeck::edits {
namespace {

using ctlfile::ControlFile;
using ctlfile::FamilyOf;
using ctlfile::Keyword;
using ctlfile::KeywordFamily;

// Both members are plain function pointers, so a row can hold only lambdas that capture nothing; a
// line is a function of its number alone, which lets the test build it again later to compare.
struct ListCase {
  Keyword keyword;
  // The line of entry n, and what finds it.
  std::string (*line)(int n);
  std::string (*found)(int n);
};

// The search text is not the stored line. An AKA entry is sought by its address without the
// keyword, "2:3/1" for "AKA 2:3/1", and a PACKERS entry in lower case with two blanks after it,
// "3/1 arc a  " for "3/1 ARC A", so the search must ignore case and trailing blanks there.
const ListCase kLists[] = {
    {Keyword::kAka, [](int n) { return "AKA 2:" + std::to_string(n) + "/1"; },
     [](int n) { return "2:" + std::to_string(n) + "/1"; }},
    {Keyword::kPackers, [](int n) { return std::to_string(n) + "/1 ARC A"; },
     [](int n) { return std::to_string(n) + "/1 arc a  "; }},
};

TEST(ListEdits, AddFindDeleteUntilFullAndBack) {
  for (const ListCase& c : kLists) {
    const KeywordFamily& list = FamilyOf(c.keyword);
    SCOPED_TRACE(std::string(list.Name));
    ControlFile file;
    // Entries are numbered from 1 and AddEntry returns the number given, so the nth add into an
    // empty file returns n; 0 is left free to mean that nothing was added.
    for (int n = 1; n <= list.Maximum; ++n) {
      ASSERT_TRUE(CanAdd(file, list));
      EXPECT_EQ(AddEntry(file, list, c.line(n)), n);
    }
    EXPECT_FALSE(CanAdd(file, list));
    EXPECT_EQ(AddEntry(file, list, c.line(99)), 0) << "a full list takes nothing";
    EXPECT_EQ(file.*list.Count, list.Maximum);
    EXPECT_EQ(list.Lines(file).back(), text::Fit(c.line(list.Maximum), list.Width));

    EXPECT_EQ(FindEntry(file, list, c.found(3)), 3);
    EXPECT_EQ(FindEntry(file, list, c.found(99)), 0);
    DeleteEntry(file, list, 3);
    EXPECT_EQ(file.*list.Count, list.Maximum - 1);
    // Index 2 is entry 3: with "2:3/1" deleted, the line made from 4 stands there.
    EXPECT_EQ(list.Lines(file)[2], text::Fit(c.line(4), list.Width)) << "the rest moved up";
    // Entries reaches past the count to the slots not in use, and the slot freed at the end must
    // be blank again, not a second copy of the last line.
    EXPECT_EQ(list.Entries(file)[list.Maximum - 1], std::string(list.Width, ' '));
    EXPECT_EQ(FindEntry(file, list, c.found(3)), 0);

    StoreEntry(file, list, 1, c.line(7) + std::string(40, 'X'));
    EXPECT_EQ(list.Lines(file)[0].size(), list.Width) << "cut to the entry's width";

    // What the edits leave reads back as the same list.
    ControlFile read;
    ctlfile::SetDefaults(read, "1/1");
    ctlfile::ReadControlFile(read, ctlfile::WriteControlFile(file));
    EXPECT_EQ(read.*list.Count, file.*list.Count);
  }
}

TEST(ListEdits, OnlyABlockRefusesALineThatWouldEndIt) {
  // Case and leading blanks do not hide the closing word, but it must come first on the line; an
  // AKA line belongs to no block, so the same word is accepted there.
  EXPECT_TRUE(RefusedEntry(FamilyOf(Keyword::kPackers), " endpackers x"));
  EXPECT_FALSE(RefusedEntry(FamilyOf(Keyword::kPackers), "1/1 ENDPACKER"));
  EXPECT_FALSE(RefusedEntry(FamilyOf(Keyword::kAka), "ENDPACKERS"));
}

// What the dialog, the command line and --check read of an address and of a line's addresses.
TEST(ListEdits, AnAddressAndALineOfThemAreCutOneWay) {
  // Whole needs zone, net and node together. The first colon is cut before a slash is looked for,
  // so "2/1:3" has the zone "2/1" and no node, and in "2:1:3/4" the second colon stays in the net.
  const struct {
    const char* text;
    AddressParts parts;
    bool whole;
  } addresses[] = {
      {"2:120/7", {"2", "120", "7"}, true}, {"120/7", {"", "120", "7"}, false},
      {"2:120", {"2", "120", ""}, false},   {"2/1:3", {"2/1", "3", ""}, false},
      {"2:1:3/4", {"2", "1:3", "4"}, true},
  };
  for (const auto& c : addresses) {
    const AddressSplit split = SplitAddress(c.text);
    EXPECT_EQ(split.Parts, c.parts) << c.text;
    EXPECT_EQ(split.Whole, c.whole) << c.text;
  }
  using Views = std::vector<std::string_view>;
  // Each single blank is a cut: the four blanks of the second line make five pieces, three of them
  // empty, and an empty line is one empty piece, not none.
  EXPECT_EQ(AddressesOf("1:1/1 2:2/2"), (Views{"1:1/1", "2:2/2"}));
  EXPECT_EQ(AddressesOf(" 1:1/1  2:2/2 "), (Views{"", "1:1/1", "", "2:2/2", ""}));
  EXPECT_EQ(AddressesOf(""), Views{""});
}

TEST(ListEdits, AnAddressLineKeepsTheAddressesBesideTheFirst) {
  const KeywordFamily& aka = FamilyOf(Keyword::kAka);
  // Blanks around the whole are dropped, while the three between the second and third address
  // stay, since the others are kept as one text.
  const LineAddresses split = SplitAddresses(AfterKeyword(aka, "AKA  1:1/1 2:2/2   3:3/3 "));
  EXPECT_EQ(split.First, "1:1/1");
  EXPECT_EQ(split.Others, "2:2/2   3:3/3");
  EXPECT_EQ(BuildAddressLine(aka, "4:4/4", split.Others),
            text::Fit("AKA 4:4/4 2:2/2   3:3/3", aka.Width));
  // "AKA 12345:12345/12345 1:1/1" would need 27 characters. An empty result says so, where a cut
  // line would hold a wrong address.
  EXPECT_EQ(BuildAddressLine(aka, "12345:12345/12345", "1:1/1"), "") << "no room beside it";
}

}  // namespace
}  // namespace lumeck::edits

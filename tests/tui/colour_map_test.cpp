/*
 * Checks how a DOS colour number becomes an ANSI one, and how a whole attribute byte becomes a
 * Rendition on terminals with 256, 8 or no colours.
 */
#include "tui/colour_map.h"

#include <gtest/gtest.h>

namespace lumeck::tui {
namespace {

TEST(ColourMap, DosColoursToAnsi) {
  // DOS has blue in bit 0 and red in bit 2, ANSI the reverse, so these two bits swap and the
  // others stay: 12 (1100) becomes 9 (1001).
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(DosToAnsi(dos), ansi[dos]) << dos;
}

TEST(ColourMap, RenditionByTerminalCapabilities) {
  const TerminalColours full{256, true, true, true}, eight{8, true, true, true},
      none{0, true, true, true}, noBlink{256, true, true, false};
  struct Case {
    const char* what;
    TerminalColours terminal;
    int attribute;
    Rendition expected;
  };
  // With 8 colours, foreground 15 is shown as 7 plus bold. With none, -1 stands for no colour, and
  // 0x4F turns into bold for its bright foreground and reverse for its background of 4. Blink
  // comes from bit 7; where it is unavailable, the bit does not brighten the background instead.
  const Case cases[] = {
      {"white on red", full, 0x4F, {15, 1}},
      {"yellow on blue", full, 0x1E, {11, 4}},
      {"grey on black", full, 0x07, {7, 0}},
      {"blink bit", full, 0xCF, {15, 1, false, false, true}},
      {"blink unavailable", noBlink, 0xCF, {15, 1}},
      {"8 colours: bright as bold", eight, 0x4F, {7, 1, true}},
      {"8 colours: light red", eight, 0x0C, {1, 0, true}},
      {"8 colours: grey", eight, 0x07, {7, 0}},
      {"no colour: background is reverse", none, 0x70, {-1, -1, false, true}},
      {"no colour: bright on red", none, 0x4F, {-1, -1, true, true}},
      {"no colour: bright", none, 0x0F, {-1, -1, true}},
      {"no colour: plain", none, 0x07, {}},
      {"no colour: black on black hides", none, 0x00, {-1, -1, false, false, false, true}},
      {"no colour: blink", none, 0x87, {-1, -1, false, false, true}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RenditionFor(c.terminal, static_cast<std::uint8_t>(c.attribute)), c.expected)
        << c.what;
}

}  // namespace
}  // namespace lumeck::tui

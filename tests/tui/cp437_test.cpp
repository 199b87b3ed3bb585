/*
 * Checks the code page 437 glyphs in both directions, their UTF-8 encoding, and the fallback to
 * line drawing or ASCII, together with the rule that decides from terminal name and locale whether
 * Unicode is used.
 */
#include "tui/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace lumeck::tui {
namespace {

TEST(Cp437, GlyphsOfTheWholeTable) {
  const struct {
    int code;
    char32_t glyph;
  } cases[] = {{0, U' '},   {1, U'☺'},   {2, U'☻'},   {3, U'♥'},   {7, U'•'},       {13, U'♪'},
               {24, U'↑'},  {31, U'▼'},  {32, U' '},  {65, U'A'},  {126, U'~'},     {127, U'⌂'},
               {128, U'Ç'}, {130, U'é'}, {158, U'₧'}, {176, U'░'}, {177, U'▒'},     {178, U'▓'},
               {179, U'│'}, {196, U'─'}, {201, U'╔'}, {205, U'═'}, {218, U'┌'},     {219, U'█'},
               {224, U'α'}, {227, U'π'}, {248, U'°'}, {254, U'■'}, {255, U'\u00A0'}};
  for (const auto& c : cases)
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.glyph) << c.code;
}

TEST(Cp437, EveryCodeButZeroHasItsOwnGlyphAndTypedGlyphsMapBack) {
  std::set<char32_t> seen;
  // insert reports false in second for a glyph already seen. Code 0 is left out because it shows a
  // space, as 32 does; 255 passes because its glyph is U+00A0.
  for (int code = 1; code < 256; ++code)
    EXPECT_TRUE(seen.insert(Cp437ToUnicode(static_cast<std::uint8_t>(code))).second) << code;
  // The way back is checked from 32 up; the glyphs of codes 1 to 31 are not tried here.
  for (int code = 32; code < 256; ++code) {
    if (code == 127) continue;  // ⌂ is typed as DEL, never as a character
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(code))), code) << code;
  }
  EXPECT_FALSE(UnicodeToCp437(U'€').has_value());
}

// One sample for each length from one to four bytes. For example, é is U+00E9, split into 00011
// and 101001, which gives C3 A9.
TEST(Cp437, Utf8Encoding) {
  EXPECT_EQ(EncodeUtf8(U'A'), "A");
  EXPECT_EQ(EncodeUtf8(U'é'), "\xC3\xA9");
  EXPECT_EQ(EncodeUtf8(U'▓'), "\xE2\x96\x93");
  EXPECT_EQ(EncodeUtf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
}

// Acs is the line-drawing letter, or 0 where there is none, and Ascii the plain substitute. Double
// lines share the letters of single ones, so 201 and 218 both give 'l'; shades 176 and 178 share
// 'a' but differ in ASCII. Codes such as 130 that have neither a letter nor an ASCII likeness
// become '?'.
TEST(Cp437, AsciiFallbackUsesLineDrawingForBoxesAndShades) {
  const struct {
    int code;
    char acs;
    char ascii;
  } cases[] = {{218, 'l', '+'}, {191, 'k', '+'}, {192, 'm', '+'}, {217, 'j', '+'}, {196, 'q', '-'},
               {179, 'x', '|'}, {201, 'l', '+'}, {205, 'q', '-'}, {186, 'x', '|'}, {213, 'l', '+'},
               {197, 'n', '+'}, {195, 't', '+'}, {178, 'a', '#'}, {176, 'a', ':'}, {219, '0', '#'},
               {65, 0, 'A'},    {32, 0, ' '},    {0, 0, ' '},     {130, 0, '?'},   {1, 0, '?'}};
  for (const auto& c : cases) {
    const AsciiGlyph g = Cp437ToAscii(static_cast<std::uint8_t>(c.code));
    EXPECT_EQ(g.Acs, c.acs) << c.code;
    EXPECT_EQ(g.Ascii, c.ascii) << c.code;
  }
}

TEST(Cp437, UnicodeGlyphsInAUtf8LocaleExceptOnDecTerminals) {
  const struct {
    const char* term;
    bool utf8Locale, unicode;
  } cases[] = {{"xterm-256color", true, true}, {"tmux-256color", true, true},
               {"screen", true, true},         {"linux", true, true},
               {"vt100", true, false},         {"vt220", true, false},
               {"vt102-nsgr", true, false},    {"vte-256color", true, true},
               {"xterm", false, false},        {"vt100", false, false}};
  // The numbered vt names rule Unicode out even in a UTF-8 locale, with or without a suffix, while
  // vte-256color shows that the letters vt alone do not. Outside a UTF-8 locale xterm gets none
  // either.
  for (const auto& c : cases)
    EXPECT_EQ(ShowsUnicode(c.term, c.utf8Locale), c.unicode) << c.term << " " << c.utf8Locale;
}

}  // namespace
}  // namespace lumeck::tui

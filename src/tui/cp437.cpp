/*
 * Translates the one-byte codes of screen cells to what a terminal can be sent, and typed
 * characters back to codes. Two glyph tables serve the Unicode direction, and the upper one is
 * also searched in reverse for input. A third table gives line-drawing and plain ASCII substitutes
 * for terminals that are not sent Unicode. The functions keep no state, so they can be called in
 * any order.
 */
#include "tui/cp437.h"

#include <array>

namespace lumeck::tui {

namespace {

// Glyphs of codes 0-31 (the "graphic" control characters) and 128-255.
constexpr std::array<char16_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by code minus 128, so the order is the code page itself: 0x2500 at index 68 is code 196.
// Moving an entry changes both display and typed input.
constexpr std::array<char16_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Line-drawing stand-ins: double and mixed lines become single ones, shades the checkerboard.
struct AcsEntry {
  std::uint8_t Code;
  char Acs;
  char Ascii;
};
// Searched from the front by Cp437ToAscii. Every code from 176 to 219 has an entry, so whatever
// IsBoxPieceOrShade accepts has a line-drawing character here.
constexpr AcsEntry kAcs[] = {
    {179, 'x', '|'}, {186, 'x', '|'}, {196, 'q', '-'}, {205, 'q', '-'}, {218, 'l', '+'},
    {201, 'l', '+'}, {213, 'l', '+'}, {214, 'l', '+'}, {191, 'k', '+'}, {187, 'k', '+'},
    {183, 'k', '+'}, {184, 'k', '+'}, {192, 'm', '+'}, {200, 'm', '+'}, {211, 'm', '+'},
    {212, 'm', '+'}, {217, 'j', '+'}, {188, 'j', '+'}, {189, 'j', '+'}, {190, 'j', '+'},
    {195, 't', '+'}, {204, 't', '+'}, {198, 't', '+'}, {199, 't', '+'}, {180, 'u', '+'},
    {185, 'u', '+'}, {181, 'u', '+'}, {182, 'u', '+'}, {193, 'v', '+'}, {202, 'v', '+'},
    {207, 'v', '+'}, {208, 'v', '+'}, {194, 'w', '+'}, {203, 'w', '+'}, {209, 'w', '+'},
    {210, 'w', '+'}, {197, 'n', '+'}, {206, 'n', '+'}, {215, 'n', '+'}, {216, 'n', '+'},
    {176, 'a', ':'}, {177, 'a', ':'}, {178, 'a', '#'}, {219, '0', '#'}, {248, 'f', '\''},
    {241, 'g', '#'}, {243, 'y', '<'}, {242, 'z', '>'}, {227, '{', '*'}, {156, '}', 'f'},
    {249, '~', 'o'}, {250, '~', 'o'}, {7, '~', 'o'},   {4, '`', '+'},   {24, '-', '^'},
    {25, '.', 'v'},  {26, '+', '>'},  {27, ',', '<'}};

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) {
  if (code < 32) return kLow[code];
  // 127 lies in neither table and would otherwise fall through to the ASCII case as a control
  // code.
  if (code == 127) return 0x2302;
  if (code < 128) return code;
  return kHigh[code - 128];
}

// Only ASCII and the upper table are searched. A glyph of codes 0 to 31, such as 0x263A, gives
// nullopt; its code would otherwise reach the key decoder's callers looking like a Ctrl+letter
// key.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint) {
  if (codePoint >= 32 && codePoint < 127) return static_cast<std::uint8_t>(codePoint);
  for (int code = 128; code < 256; ++code)
    if (kHigh[code - 128] == codePoint) return static_cast<std::uint8_t>(code);
  return std::nullopt;
}

bool ShowsUnicode(std::string_view term, bool utf8Locale) {
  // The digit test keeps other names that begin with "vt" out of the family: "vt220" matches,
  // "vte" does not. The size test must come first because it guards term[2].
  const bool decVt = term.size() > 2 && term.starts_with("vt") && term[2] >= '0' && term[2] <= '9';
  return utf8Locale && !decVt;
}

std::string EncodeUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+2500 becomes E2 94 80.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

AsciiGlyph Cp437ToAscii(std::uint8_t code) {
  // Codes 0 and 255 both show as blanks; without this line they would come out as '?', as codes
  // missing from kAcs do.
  if (code == 0 || code == 255) return {0, ' '};
  if (code >= 32 && code < 127) return {0, static_cast<char>(code)};
  for (const AcsEntry& e : kAcs)
    if (e.Code == code) return {e.Acs, e.Ascii};
  return {0, '?'};
}

bool IsBoxPieceOrShade(std::uint8_t code) { return code >= 176 && code <= 219; }

int Brightness(int dosColour) {
  // The CGA palette: each of red, green and blue at two thirds when its bit is set, one third
  // more with the intensity bit; colour 6 is brown, its green at one third.
  const int c = dosColour & 15;
  const int boost = (c & 8) ? 85 : 0;
  const int red = ((c & 4) ? 170 : 0) + boost;
  // The brown exception tests the whole number, so bright colour 14 keeps its full green of 170 +
  // 85.
  const int green = (c == 6 ? 85 : (c & 2) ? 170 : 0) + boost;
  const int blue = ((c & 1) ? 170 : 0) + boost;
  // The weights add up to 1000, so dividing by 255 scales white to exactly 1000. Colour 7 gives
  // 666 and colour 8 gives 333.
  return (299 * red + 587 * green + 114 * blue) / 255;
}

}  // namespace lumeck::tui

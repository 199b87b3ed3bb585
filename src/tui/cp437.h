#pragma once
// Code page 437, the character set of the screen cells, and how a terminal shows it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumeck::tui {

// The glyph of a cell code as a Unicode code point (code 0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t code);

// The cell code whose glyph is `codePoint`, for characters typed in a UTF-8 locale.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// Whether a terminal named `term` is sent the Unicode glyphs: in a UTF-8 locale, except the DEC
// VT family (vt100, vt220, ...), terminals that show no UTF-8 whatever the locale says. There,
// as outside a UTF-8 locale, the terminal's line-drawing set stands in (Cp437ToAscii).
bool ShowsUnicode(std::string_view term, bool utf8Locale);

// UTF-8 bytes of a code point.
std::string EncodeUtf8(char32_t codePoint);

// Outside a UTF-8 locale: `acs` is the VT100 line-drawing character that stands for the glyph
// (0 when there is none); `ascii` is shown when the terminal lacks that line-drawing character.
struct AsciiGlyph {
  char Acs = 0;
  char Ascii = '?';
};
AsciiGlyph Cp437ToAscii(std::uint8_t code);

// The box pieces, the shades and the full block (176 to 219): what --line-drawing sends through
// the terminal's line-drawing set in a UTF-8 locale too.
bool IsBoxPieceOrShade(std::uint8_t code);

// How bright a colour number (0-15) shows on a PC's colour display, 0 to 1000: for deciding
// which of two colours is the darker.
int Brightness(int dosColour);

}  // namespace lumeck::tui

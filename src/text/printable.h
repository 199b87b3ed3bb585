#pragma once
// Names and lines from files and the command line, made safe to print on a terminal.
#include <string>
#include <string_view>

namespace lumeck::text {

// `bytes` with every byte a terminal would not show as a character written as \xNN (two hex
// digits): C0 controls, DEL, C1 controls 0x80 to 0x9f, and, in a UTF-8 locale, every byte that
// is not part of a valid UTF-8 character and both bytes of a C1 control written in UTF-8. What
// comes out is valid UTF-8 in a UTF-8 locale and holds no control byte in any.
std::string Printable(std::string_view bytes, bool utf8);
// The same in the current locale (LC_CTYPE), as set by the program at its start.
std::string Printable(std::string_view bytes);
// Lines (each ended by LF or CR LF) as a terminal must show them: each line Printable in the
// current locale, ended by LF; what follows the last line end makes a line of its own.
std::string PrintableLines(std::string_view bytes);

}  // namespace lumeck::text

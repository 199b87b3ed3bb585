/*
 * Walks the bytes once from left to right, copying what a terminal can show and escaping the rest.
 * The UTF-8 check decides how many bytes are copied together; PrintableLines cuts its input at
 * line ends first, so that those are not escaped as controls.
 */
#include "text/printable.h"

#include <langinfo.h>

#include <algorithm>
#include <cstring>

namespace lumeck::text {

namespace {

// The high half comes first: 0x1b gives \x1b.
void Escape(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

// A character cut off by the end of the text fails here, before any byte past the end is read.
bool Continuation(std::string_view bytes, std::size_t at, unsigned char low = 0x80,
                  unsigned char high = 0xbf) {
  if (at >= bytes.size()) return false;
  const auto byte = static_cast<unsigned char>(bytes[at]);
  return byte >= low && byte <= high;
}

// The length of the valid UTF-8 character at `at` (RFC 3629: no overlong forms, no surrogates,
// nothing above U+10FFFF), or 0.
std::size_t Utf8Length(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead >= 0xc2 && lead <= 0xdf) return Continuation(bytes, at + 1) ? 2 : 0;
  if (lead >= 0xe0 && lead <= 0xef) {
    // Only the second byte has narrower limits: after 0xe0 a value below 0xa0 would be overlong,
    // and after 0xed one above 0x9f would be a surrogate.
    const unsigned char low = lead == 0xe0 ? 0xa0 : 0x80;
    const unsigned char high = lead == 0xed ? 0x9f : 0xbf;
    return Continuation(bytes, at + 1, low, high) && Continuation(bytes, at + 2) ? 3 : 0;
  }
  if (lead >= 0xf0 && lead <= 0xf4) {
    const unsigned char low = lead == 0xf0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xf4 ? 0x8f : 0xbf;
    return Continuation(bytes, at + 1, low, high) && Continuation(bytes, at + 2) &&
                   Continuation(bytes, at + 3)
               ? 4
               : 0;
  }
  return 0;
}

}  // namespace

std::string Printable(std::string_view bytes, bool utf8) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte >= 0x20 && byte < 0x7f) {
      out += bytes[at++];
      continue;
    }
    if (byte >= 0x80 && utf8) {
      const std::size_t length = Utf8Length(bytes, at);
      // U+0080 to U+009F are the C1 controls again, written in two bytes.
      const bool c1 =
          length == 2 && byte == 0xc2 && static_cast<unsigned char>(bytes[at + 1]) < 0xa0;
      if (length > 0 && !c1) {
        out.append(bytes.substr(at, length));
        at += length;
        continue;
      }
      // Writes the lead byte; the common line below writes the second, so c2 85 becomes \xc2\x85.
      // An invalid sequence loses just one byte per round, and a readable character right after it
      // survives.
      if (c1) Escape(out, static_cast<unsigned char>(bytes[at++]));
    } else if (byte >= 0xa0 && !utf8) {
      out += bytes[at++];
      continue;
    }
    Escape(out, static_cast<unsigned char>(bytes[at++]));
  }
  return out;
}

std::string Printable(std::string_view bytes) {
  return Printable(bytes, std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0);
}

std::string PrintableLines(std::string_view bytes) {
  std::string out;
  while (!bytes.empty()) {
    // Without a line feed, find gives npos, the largest size, and the minimum is the whole rest.
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    std::string_view line = bytes.substr(0, end);
    // A CR with no LF behind it is content and comes out as \x0d.
    if (end < bytes.size() && line.ends_with('\r')) line.remove_suffix(1);
    out += Printable(line) + "\n";
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  return out;
}

}  // namespace lumeck::text

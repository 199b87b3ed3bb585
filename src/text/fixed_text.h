#pragma once
// Fixed-width, blank-padded text fields. Only the blank (32) counts as a blank.
#include <string>
#include <string_view>

namespace lumeck::text {

// Cut or padded with blanks on the right to exactly `width` characters.
inline std::string Fit(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// A field whose first character is a blank (or that has none) counts as empty.
inline bool IsEmptyField(std::string_view field) { return field.empty() || field[0] == ' '; }

inline bool IsAllBlanks(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

inline std::string_view TrimLeft(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

inline std::string_view TrimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

inline std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

// The text without its surrounding blanks, preceded by blanks to `width` characters.
// A longer text is kept whole rather than cut.
inline std::string RightJustify(std::string_view text, std::size_t width) {
  const std::string_view core = Trim(text);
  if (core.size() >= width) return std::string(core);
  return std::string(width - core.size(), ' ') + std::string(core);
}

// The one case fold, of names and keywords alike (DOS tells neither by case): the letters a to z
// turned into A to Z; every other byte unchanged.
inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

inline std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

// The same text once folded.
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

}  // namespace lumeck::text

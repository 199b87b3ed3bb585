#include "files/temporary_name.h"

#include <random>

namespace lumeck::files {

namespace {

// Temporary files are ".<name>.lumeck-<digits>.tmp", so that a later start can tell its own
// leftovers (from a save cut short by a kill or a power loss) from anything of the operator's.
constexpr const char* kTemporaryMark = ".lumeck-";
constexpr const char* kTemporarySuffix = ".tmp";

// The end of a temporary file's name: the digits, then ".tmp".
bool IsTemporaryTail(std::string_view tail) {
  const std::string_view suffix = kTemporarySuffix;
  if (!tail.ends_with(suffix)) return false;
  const std::string_view digits = tail.substr(0, tail.size() - suffix.size());
  return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string TemporaryNameFor(std::string_view base) {
  std::random_device random;
  return "." + std::string(base) + kTemporaryMark + std::to_string(random() % 1000000) +
         kTemporarySuffix;
}

bool IsTemporaryName(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return false;
  const std::size_t at = name.rfind(kTemporaryMark);
  if (at == std::string_view::npos || at < 2) return false;
  return IsTemporaryTail(name.substr(at + std::string_view(kTemporaryMark).size()));
}

bool IsTemporaryOf(std::string_view name, std::string_view base) {
  const std::string head = "." + std::string(base) + kTemporaryMark;
  return name.starts_with(head) && IsTemporaryTail(name.substr(head.size()));
}

}  // namespace lumeck::files

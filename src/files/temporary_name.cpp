#include "files/temporary_name.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <random>

namespace lumeck::files {

namespace {

// Temporary files are ".<name>.lumeck-<16 hex digits>.tmp", so that a later start can tell its
// own leftovers (from a save cut short by a kill or a power loss) from anything of the
// operator's. The 64 random bits leave no one a space of names they could fill in advance.
// Earlier versions wrote decimal digits there; their leftovers are swept as well.
constexpr const char* kTemporaryMark = ".lumeck-";
constexpr const char* kTemporarySuffix = ".tmp";
constexpr std::size_t kRandomDigits = 16;

bool AllOf(std::string_view text, std::string_view digits) {
  return !text.empty() && text.find_first_not_of(digits) == std::string_view::npos;
}

// The end of a temporary file's name: the random digits, then ".tmp".
bool IsTemporaryTail(std::string_view tail) {
  const std::string_view suffix = kTemporarySuffix;
  if (!tail.ends_with(suffix)) return false;
  const std::string_view digits = tail.substr(0, tail.size() - suffix.size());
  return (digits.size() == kRandomDigits && AllOf(digits, "0123456789abcdef")) ||
         AllOf(digits, "0123456789");
}

std::uint64_t RandomBits() {
  std::array<unsigned char, 8> bytes{};
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      // No getrandom (a kernel before 3.17): the library's own source of randomness.
      std::random_device device;
      return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }
  }
  std::uint64_t bits = 0;
  for (const unsigned char byte : bytes) bits = (bits << 8) | byte;
  return bits;
}

}  // namespace

std::string TemporaryNameFor(std::string_view base) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::uint64_t bits = RandomBits();
  std::string digits(kRandomDigits, '0');
  for (std::size_t i = kRandomDigits; i-- > 0; bits >>= 4) digits[i] = kHex[bits & 15];
  return "." + std::string(base) + kTemporaryMark + digits + kTemporarySuffix;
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

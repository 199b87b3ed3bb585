// Arbitrary bytes from the terminal: the key decoder reads inside what it is given, always takes
// at least one byte when it decides, waits for more only while more may come, and gives the same
// keys whether the bytes arrive at once or one read per byte.
//
// The first byte chooses the decoder: bit 0 erase 8 (else 127), bit 1 UTF-8, bit 2 a few
// terminal strings that overlap the built-in rules, bits 3-4 how many strings of the input's
// own follow (each a length byte 0-15, then that many bytes, an ESC put in front), bit 5 mouse
// reports decoded (as with --mouse).
#include "tui/key_decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"

namespace {

using namespace lumeck::tui;
using Status = DecodedKey::Status;

// Strings like those of real terminfo entries, some of them the beginning of another sequence.
constexpr struct {
  std::string_view Bytes;
  KeyCode Key;
} kTerminalStrings[] = {{"\x1b[1~", key::kEnd},     {"\x1b[25~", key::ShiftF(1)},
                        {"\x1bOt", key::F(5)},      {"\x1b\t", key::kShiftTab},
                        {"\x1bO", key::kAltF12},    {"\x1b[", key::kCtrlUp},
                        {"\x1b[1;5", key::kCtrlF12}};

// Decodes `bytes` as the console does after a read: keys until the bytes run out or a sequence
// waits for more. Each call sees a copy of exactly the undecoded bytes, so that a read past
// their end is one past the allocation. Returns how many bytes were taken.
std::size_t DecodeAll(const KeyDecoder& decoder, std::string_view bytes, bool final,
                      std::vector<KeyCode>& keys) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::vector<char> rest(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    const DecodedKey d = decoder.Decode(std::string_view(rest.data(), rest.size()), final);
    if (d.State == Status::kIncomplete) {
      Check(!final, "waits for more when no more is coming");
      break;
    }
    Check(d.Length >= 1, "decided on no bytes");
    Check(d.Length <= rest.size(), "took more bytes than it was given");
    if (d.State == Status::kKey) keys.push_back(d.Key);
    at += d.Length;
  }
  return at;
}

// All of `bytes` in one read, then the escape delay passing.
std::vector<KeyCode> AtOnce(const KeyDecoder& decoder, std::string_view bytes) {
  std::vector<KeyCode> keys;
  const std::size_t taken = DecodeAll(decoder, bytes, false, keys);
  Check(DecodeAll(decoder, bytes.substr(taken), true, keys) == bytes.size() - taken,
        "bytes left after the escape delay");
  return keys;
}

// One read per byte, each well inside the escape delay, then the delay passing.
std::vector<KeyCode> ByteByByte(const KeyDecoder& decoder, std::string_view bytes) {
  std::vector<KeyCode> keys;
  std::string pending;
  for (char b : bytes) {
    pending += b;
    pending.erase(0, DecodeAll(decoder, pending, false, keys));
  }
  Check(DecodeAll(decoder, pending, true, keys) == pending.size(),
        "bytes left after the escape delay");
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  KeyDecoder decoder((flags & 1) != 0 ? 8 : 127, (flags & 2) != 0);
  decoder.DecodeMouse((flags & 32) != 0);
  if ((flags & 4) != 0)
    for (const auto& s : kTerminalStrings) decoder.AddSequence(s.Bytes, s.Key);
  for (int n = (flags >> 3) & 3; n > 0 && !input.empty(); --n) {
    const std::size_t length = std::min<std::size_t>(input[0] & 15, input.size() - 1);
    decoder.AddSequence("\x1b" + std::string(input.substr(1, length)), key::kCtrlF1);
    input.remove_prefix(1 + length);
  }

  // Straight from the fuzzer's buffer, which ends where the input ends.
  const DecodedKey first = decoder.Decode(input, true);
  Check(input.empty() ? first.State == Status::kIncomplete : first.State != Status::kIncomplete,
        "first key");

  std::vector<KeyCode> keys;
  Check(DecodeAll(decoder, input, true, keys) == input.size(), "bytes left with final set");
  Check(AtOnce(decoder, input) == ByteByByte(decoder, input),
        "the keys depend on how the bytes were cut into reads");
  return 0;
}

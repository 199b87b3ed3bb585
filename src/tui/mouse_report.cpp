#include "tui/mouse_report.h"

#include <array>

#include "tui/mouse.h"

namespace lumeck::tui {

namespace {

using Status = DecodedKey::Status;

constexpr std::string_view kSgrStart = "\x1b[<";
constexpr std::string_view kX10Start = "\x1b[M";
constexpr std::size_t kX10Length = 6;
constexpr int kX10Offset = 32;
// Longer than any report with five-digit numbers: nothing longer is a report.
constexpr std::size_t kLongestSgr = 32;
constexpr int kNumberLimit = 100000;

// The bits of the button number.
constexpr int kButtonBits = 3;  // 0 left, 1 middle, 2 right, 3 released (X10 only)
constexpr int kReleased = 3;
constexpr int kMotion = 32;        // only with motion reporting, which is never asked for
constexpr int kWheel = 64;         // 0 up, 1 down, 2 and 3 sideways
constexpr int kMoreButtons = 128;  // buttons 8 to 11
// Bits 2 to 4 (Shift, Alt, Ctrl) are left out: a click is a click.

DecodedKey Ignored(std::size_t length) { return {Status::kIgnored, 0, length}; }

std::optional<MouseAction> Action(int button, bool released) {
  if ((button & kMotion) != 0) return std::nullopt;
  const int low = button & kButtonBits;
  if (released || low == kReleased) return MouseAction::kRelease;
  if ((button & kMoreButtons) != 0) return MouseAction::kOtherPress;
  if ((button & kWheel) != 0) {
    if (low == 0) return MouseAction::kWheelUp;
    if (low == 1) return MouseAction::kWheelDown;
    return std::nullopt;  // sideways
  }
  return low == 0 ? MouseAction::kLeftPress : MouseAction::kOtherPress;
}

DecodedKey Report(int button, bool released, int column, int row, std::size_t length) {
  const std::optional<MouseAction> action = Action(button, released);
  if (!action) return Ignored(length);
  return {Status::kKey, MouseKey({*action, row, column}), length};
}

// ESC [ < button ; column ; row, then M for a press or m for a release. The bytes follow the
// grammar of any control sequence, so a broken report ends where such a sequence would.
DecodedKey Sgr(std::string_view input, bool final) {
  std::size_t i = kSgrStart.size();
  while (i < input.size() && input[i] >= 0x30 && input[i] <= 0x3F) ++i;  // parameter bytes
  const std::size_t parametersEnd = i;
  while (i < input.size() && input[i] >= 0x20 && input[i] <= 0x2F) ++i;  // intermediate bytes
  // However long, a run that may still end as a report waits for its end (or the escape
  // delay) and is then dropped whole: cut at a fixed length, its tail would turn into keys, and
  // which keys would depend on how the bytes were split into reads.
  if (i >= input.size()) {
    if (final) return Ignored(input.size());
    return {Status::kIncomplete, 0, 0};
  }
  const char last = input[i];
  // Broken off by a byte no control sequence holds: it begins whatever comes next.
  if (last < 0x40 || last > 0x7E) return Ignored(i);
  const std::size_t length = i + 1;
  if (parametersEnd != i || (last != 'M' && last != 'm') || length > kLongestSgr)
    return Ignored(length);

  std::array<int, 3> numbers{};
  std::size_t count = 0;
  bool digits = false;
  for (std::size_t k = kSgrStart.size(); k < parametersEnd; ++k) {
    const char c = input[k];
    if (c == ';') {
      if (!digits || ++count == numbers.size()) return Ignored(length);
      digits = false;
    } else if (c >= '0' && c <= '9') {
      int& n = numbers[count];
      if (n < kNumberLimit) n = n * 10 + (c - '0');
      digits = true;
    } else {
      return Ignored(length);
    }
  }
  if (!digits || count != numbers.size() - 1) return Ignored(length);
  const auto [button, column, row] = numbers;
  if (column < 1 || row < 1) return Ignored(length);
  return Report(button, last == 'm', column, row, length);
}

// ESC [ M and three bytes, each its number plus 32. Some terminals send a 0 byte for a position
// beyond the 223 the form can carry.
DecodedKey X10(std::string_view input, bool final) {
  if (input.size() < kX10Length) {
    if (final) return Ignored(input.size());
    return {Status::kIncomplete, 0, 0};
  }
  auto number = [&](std::size_t k) { return static_cast<unsigned char>(input[k]) - kX10Offset; };
  const int button = number(3), column = number(4), row = number(5);
  auto beyond = [](int n) { return n == -kX10Offset; };
  if (button < 0 || (column < 1 && !beyond(column)) || (row < 1 && !beyond(row)))
    return Ignored(kX10Length);
  return Report(button, false, column, row, kX10Length);  // beyond the screen: packed as 0
}

}  // namespace

std::optional<DecodedKey> DecodeMouseReport(std::string_view input, bool final) {
  if (input.starts_with(kSgrStart)) return Sgr(input, final);
  if (input.starts_with(kX10Start)) return X10(input, final);
  return std::nullopt;
}

}  // namespace lumeck::tui

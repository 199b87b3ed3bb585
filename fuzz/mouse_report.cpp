// Arbitrary bytes from the terminal through the key decoder with the mouse on, one key at a time
// as the terminal console takes them: every step moves on, no code outside the mouse range comes
// from a report and no mouse code from anything else, a report cut anywhere waits for the rest,
// and input that holds no report decodes exactly as with the mouse off.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "check.h"
#include "tui/key_decoder.h"
#include "tui/mouse.h"

namespace {

using namespace lumeck::tui;
using Status = DecodedKey::Status;

bool StartsReport(std::string_view s) { return s.starts_with("\x1b[<") || s.starts_with("\x1b[M"); }

void Walk(const KeyDecoder& on, const KeyDecoder& off, std::string_view input, bool final) {
  const bool noReport = input.find("\x1b[<") == std::string_view::npos &&
                        input.find("\x1b[M") == std::string_view::npos;
  while (!input.empty()) {
    const DecodedKey d = on.Decode(input, final);
    if (noReport) {
      const DecodedKey o = off.Decode(input, final);
      Check(d.State == o.State && d.Key == o.Key && d.Length == o.Length, "differs from off");
    }
    if (d.State == Status::kIncomplete) {
      Check(!final, "incomplete after the escape delay");
      return;
    }
    Check(d.Length >= 1 && d.Length <= input.size(), "length");
    if (d.State == Status::kKey) {
      Check(IsMouse(d.Key) == StartsReport(input), "mouse code from a report only");
      if (IsMouse(d.Key)) {
        const MouseEvent e = UnpackMouse(d.Key);
        Check(e.Row >= 0 && e.Row <= 25 && e.Column >= 0 && e.Column <= 80, "position");
        // Cut anywhere, the report waits for the rest.
        for (std::size_t n = 1; n < d.Length; ++n)
          Check(on.Decode(input.substr(0, n), false).State == Status::kIncomplete, "split");
      }
    }
    Check(off.Decode(input, final).State != Status::kKey || !IsMouse(off.Decode(input, final).Key),
          "mouse code with the mouse off");
    input.remove_prefix(d.Length);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const KeyDecoder off;
  static const KeyDecoder on = [] {
    KeyDecoder d;
    d.DecodeMouse(true);
    return d;
  }();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Walk(on, off, bytes, false);
  Walk(on, off, bytes, true);
  return 0;
}

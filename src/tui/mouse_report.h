#pragma once
// The mouse reports a terminal sends while its mouse reporting is on, turned into mouse key
// codes (tui/mouse.h): the SGR form ESC [ < button ; column ; row M (press) or m (release),
// and the older X10 form ESC [ M with three bytes of button, column and row each plus 32,
// which is all GNU screen before 5.0 sends.
#include <optional>
#include <string_view>

#include "tui/key_decoder.h"

namespace lumeck::tui {

// The report at the start of `input`, or nullopt when the input does not begin with one. A
// report cut off waits for the rest (incomplete) unless `final`; one that does not read as a
// report is dropped whole (ignored), never left to turn into keys.
std::optional<DecodedKey> DecodeMouseReport(std::string_view input, bool final);

}  // namespace lumeck::tui

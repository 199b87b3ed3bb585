#include "kit/colour_scheme.h"

#include "text/fixed_text.h"

namespace lumeck::kit {

ColourScheme MakeColourScheme(bool monochrome) {
  // Monochrome: the bar black on light grey, as the fields are shown.
  if (monochrome) return {0x0F, 0x70, 0x07, 0x70, 0x07, 0x4F};
  return {0x0F, 0x70, 0x07, 0x4F, 0xFC, 0x4F};
}

bool IsMonochromeSwitch(const std::string& commandTail) {
  std::string_view tail = commandTail;
  const std::size_t end = tail.find_first_of("\r\n");
  if (end != std::string_view::npos) tail = tail.substr(0, end);
  // "/m" matches, but "/M " does not: trailing blanks stay.
  return text::UpperAscii(text::TrimLeft(tail)) == "/M";
}

}  // namespace lumeck::kit

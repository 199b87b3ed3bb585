#pragma once
#include <string>

namespace lumeck::kit {

// The six attribute roles every screen draws with, fixed at start-up.
struct ColourScheme {
  int text;
  int shadow;
  int pattern;
  int highlight;  // the menu bar, drawn as it is
  int field;
  int emphasis;
};

ColourScheme MakeColourScheme(bool monochrome);

// True when the command tail, leading blanks skipped and upper-cased, is exactly "/M".
bool IsMonochromeSwitch(const std::string& commandTail);

}  // namespace lumeck::kit

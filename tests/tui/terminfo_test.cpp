#include "tui/terminfo.h"

#include <gtest/gtest.h>

namespace lumeck::tui {
namespace {

// Whether a parameterised string can be filled in with numbers alone: anything else is taken as
// absent, never handed to tiparm.
TEST(TakesNumbers, OnlyWhatNumbersCanFillIn) {
  const struct {
    const char* capability;
    int count;
    bool takes;
  } cases[] = {
      // What terminals have: xterm's cup, setaf, Ss and csr; the Linux console's; padding.
      {"\x1b[%i%p1%d;%p2%dH", 2, true},
      {"\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", 1, true},
      {"\x1b[%p1%d q", 1, true},
      {"\x1b[%i%p1%d;%p2%dr", 2, true},
      {"\x1b[%p1%dX$<5>", 1, true},
      {"%p1%'@'%+%c%p2%{32}%+%c", 2, true},
      {"\x1b[%p1%:-3d%p1%#x%p1%3.2o%%", 1, true},
      {"%p1%Pa%ga%d%p1%!%~%A%O%^%&%|%=%>%*%/%m", 1, true},
      {"no parameters at all", 0, true},
      // A parameter taken as a string: tiparm would read the number as an address.
      {"\x1b[%p1%s;%p2%dH", 2, false},
      {"\x1b[%p1%:-5s", 1, false},
      {"\x1b[%p1%l%dm", 1, false},
      {"%s", 1, false},
      // A parameter past those given, or none at all.
      {"\x1b[%p3%d;%p2%dH", 2, false},
      {"\x1b[%p2%dm", 1, false},
      {"%p0%d", 1, false},
      {"%p", 1, false},
      // Operations terminfo does not have, and ones cut short.
      {"%z", 1, false},
      {"%p1%d%", 1, false},
      {"%P", 1, false},
      {"%g1", 1, false},
      {"%'a", 1, false},
      {"%{12", 1, false},
      {"%{}", 1, false},
      {"%p1%5", 1, false},
      {"%p1%.d%:", 1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TakesNumbers(c.capability, c.count), c.takes) << c.capability;
}

}  // namespace
}  // namespace lumeck::tui

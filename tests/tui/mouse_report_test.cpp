// Mouse reports through the key decoder, raw bytes in: the SGR and X10 forms, reports split
// across reads, broken ones, and the decoder with the mouse off.
#include "tui/mouse_report.h"

#include <gtest/gtest.h>

#include <string>

#include "tui/key_decoder.h"
#include "tui/mouse.h"
#include "tui/mouse_mode.h"

namespace lumeck::tui {
namespace {

using Status = DecodedKey::Status;
using A = MouseAction;

KeyDecoder MouseDecoder() {
  KeyDecoder d;
  d.DecodeMouse(true);
  return d;
}

// X10: ESC [ M, then button, column and row, each plus 32.
std::string X10(int button, int column, int row) {
  return std::string("\x1b[M") + static_cast<char>(button + 32) + static_cast<char>(column + 32) +
         static_cast<char>(row + 32);
}

struct ReportCase {
  std::string bytes;
  MouseEvent event;
};

TEST(MouseReport, DecodesPressesReleasesAndTheWheel) {
  const ReportCase cases[] = {
      // SGR: button ; column ; row, M a press, m a release.
      {"\x1b[<0;12;5M", {A::kLeftPress, 5, 12}},
      {"\x1b[<0;12;5m", {A::kRelease, 5, 12}},
      {"\x1b[<1;1;1M", {A::kOtherPress, 1, 1}},      // middle
      {"\x1b[<2;80;25M", {A::kOtherPress, 25, 80}},  // right
      {"\x1b[<2;80;25m", {A::kRelease, 25, 80}},
      {"\x1b[<64;40;10M", {A::kWheelUp, 10, 40}},
      {"\x1b[<65;40;10M", {A::kWheelDown, 10, 40}},
      {"\x1b[<128;3;3M", {A::kOtherPress, 3, 3}},  // button 8
      // Shift, Alt and Ctrl do not change what a button does.
      {"\x1b[<4;7;2M", {A::kLeftPress, 2, 7}},
      {"\x1b[<24;7;2M", {A::kLeftPress, 2, 7}},
      {"\x1b[<80;7;2M", {A::kWheelUp, 2, 7}},
      // Beyond the 80 x 25 cells (and beyond the 223 the X10 form can say): off the screen.
      {"\x1b[<0;81;5M", {A::kLeftPress, 5, 0}},
      {"\x1b[<0;5;26M", {A::kLeftPress, 0, 5}},
      {"\x1b[<0;300;400M", {A::kLeftPress, 0, 0}},
      {"\x1b[<65;1000;1000M", {A::kWheelDown, 0, 0}},
      {"\x1b[<0;99999999999;3M", {A::kLeftPress, 3, 0}},
      // X10 (GNU screen before 5.0): button 3 is a release of whichever it was.
      {X10(0, 12, 5), {A::kLeftPress, 5, 12}},
      {X10(3, 12, 5), {A::kRelease, 5, 12}},
      {X10(2, 80, 25), {A::kOtherPress, 25, 80}},
      {X10(64, 1, 1), {A::kWheelUp, 1, 1}},
      {X10(65, 1, 1), {A::kWheelDown, 1, 1}},
      {X10(16, 9, 9), {A::kLeftPress, 9, 9}},  // Ctrl
      {X10(0, 223, 100), {A::kLeftPress, 0, 0}},
      {X10(0, -32, 4), {A::kLeftPress, 4, 0}},  // a 0 byte: beyond what the form can say
  };
  const KeyDecoder d = MouseDecoder();
  for (const ReportCase& c : cases) {
    const std::string where = c.bytes.substr(1);
    const DecodedKey k = d.Decode(c.bytes + "x", false);  // the next key is left alone
    ASSERT_EQ(k.State, Status::kKey) << where;
    EXPECT_EQ(k.Length, c.bytes.size()) << where;
    ASSERT_TRUE(IsMouse(k.Key)) << where;
    EXPECT_EQ(UnpackMouse(k.Key), c.event) << where;
  }
}

TEST(MouseReport, ASplitReportWaitsForTheRestAndACutOffOneIsDroppedWhole) {
  const KeyDecoder d = MouseDecoder();
  for (const std::string& report : {std::string("\x1b[<65;123;45M"), X10(0, 200, 7)}) {
    for (std::size_t n = 1; n < report.size(); ++n) {
      const std::string part = report.substr(0, n);
      EXPECT_EQ(d.Decode(part, false).State, Status::kIncomplete) << n << " of " << report;
      // The escape delay passed with nothing more: the piece goes, nothing of it becomes a key
      // (three bytes or more; shorter ones were any sequence's start).
      if (n < 3) continue;
      const DecodedKey cut = d.Decode(part, true);
      EXPECT_EQ(cut.State, Status::kIgnored) << n << " of " << report;
      EXPECT_EQ(cut.Length, n) << n << " of " << report;
    }
    EXPECT_EQ(d.Decode(report, false).State, Status::kKey);
  }
}

TEST(MouseReport, BrokenReportsTurnIntoNoKeys) {
  struct Broken {
    std::string bytes;
    std::size_t dropped;  // the rest is left for the next key
  };
  const Broken cases[] = {
      {"\x1b[<0;12M", 8},       // two numbers
      {"\x1b[<0;12;5;1M", 12},  // four
      {"\x1b[<;12;5M", 9},      // an empty one
      {"\x1b[<0;12;M", 9},
      {"\x1b[<0;0;5M", 9},      // no column 0
      {"\x1b[<0;12;0m", 10},    // no row 0
      {"\x1b[<0:1;12;5M", 12},  // a sub-parameter
      {"\x1b[<0;12;5?M", 11},   // a stray parameter byte
      {"\x1b[<0;12;5 M", 11},   // an intermediate byte
      {"\x1b[<0;12;5H", 10},    // another final byte
      {"\x1b[<96;12;5M", 11},   // motion, never asked for
      {"\x1b[<66;12;5M", 11},   // the wheel sideways
      {"\x1b[<0;12\x1b[A", 7},  // cut off by the next key, which stays whole
      {"\x1b[<0;12\r", 7},
      {"\x1b[<0;" + std::string(30, '1') + ";3M", 38},  // longer than any report
      {X10(-1, 5, 5), 6},                               // bytes below 32
      {X10(0, -5, 5), 6},
      {X10(0, 5, 0), 6},
      {X10(35, 5, 5), 6},  // motion
  };
  const KeyDecoder d = MouseDecoder();
  for (const Broken& c : cases) {
    const std::string where = c.bytes.substr(1);
    const DecodedKey k = d.Decode(c.bytes, false);
    EXPECT_EQ(k.State, Status::kIgnored) << where;
    EXPECT_EQ(k.Length, c.dropped) << where;
  }
  // Digits without end wait for the end however many there are, then go whole; with the escape
  // delay passed they go whole too. Either way no digit turns into a key.
  const std::string digits = std::string("\x1b[<") + std::string(40, '1');
  EXPECT_EQ(d.Decode(digits, false).State, Status::kIncomplete);
  const DecodedKey late = d.Decode(digits, true);
  EXPECT_EQ(late.State, Status::kIgnored);
  EXPECT_EQ(late.Length, digits.size());
  const DecodedKey ended = d.Decode(digits + "M", false);
  EXPECT_EQ(ended.State, Status::kIgnored);
  EXPECT_EQ(ended.Length, digits.size() + 1);
  const DecodedKey next = d.Decode("\x1b[A", false);
  EXPECT_EQ(next.Key, key::kUp);
}

TEST(MouseReport, KeysStayKeysWithTheMouseOnAndReportsAreNotDecodedWithItOff) {
  const KeyDecoder on = MouseDecoder();
  for (const char* bytes : {"\x1b[A", "\x1b[1;5H", "\x1b", "a", "\r", "\x1b[[A"}) {
    const KeyDecoder off;
    const DecodedKey a = on.Decode(bytes, true), b = off.Decode(bytes, true);
    EXPECT_EQ(a.State, b.State) << bytes;
    EXPECT_EQ(a.Key, b.Key) << bytes;
    EXPECT_EQ(a.Length, b.Length) << bytes;
  }
  // Off: a report is what it was before there was a mouse, never a mouse code.
  const KeyDecoder off;
  const DecodedKey sgr = off.Decode("\x1b[<0;12;5M", false);
  EXPECT_EQ(sgr.State, Status::kIgnored);
  EXPECT_EQ(sgr.Length, 10u);
  const DecodedKey x10 = off.Decode(X10(0, 12, 5), false);
  EXPECT_EQ(x10.State, Status::kIgnored);
  EXPECT_EQ(x10.Length, 3u);
  EXPECT_EQ(DecodeMouseReport("\x1b[A", false), std::nullopt);
}

TEST(MouseCodes, PackEveryEventAndNoKeyIsOne) {
  for (int action = 0; action < 5; ++action)
    for (int row = 0; row <= 25; ++row)
      for (int column = 0; column <= 80; ++column) {
        const MouseEvent e{static_cast<A>(action), row, column};
        const KeyCode code = MouseKey(e);
        ASSERT_TRUE(IsMouse(code));
        ASSERT_EQ(UnpackMouse(code), e);
        ASSERT_EQ(IsLeftPress(code), e.Action == A::kLeftPress);
      }
  // Every key code the keyboard gives lies outside the range.
  for (int code = -200; code <= 255; ++code) EXPECT_FALSE(IsMouse(static_cast<KeyCode>(code)));
  EXPECT_EQ(UnpackMouse(MouseKey({A::kRelease, -3, 81})), (MouseEvent{A::kRelease, 0, 0}));
}

TEST(MouseMode, OnlyWhereTheTerminalReportsAndOnlyWhenAskedFor) {
  for (const char* term : {"xterm-256color", "tmux-256color", "screen", "rxvt-unicode"}) {
    const MouseMode m = MouseModeFor(true, term, true);
    EXPECT_TRUE(m.On()) << term;
    EXPECT_EQ(m.Enable, "\x1b[?1000h\x1b[?1006h") << term;
    EXPECT_EQ(m.Disable, "\x1b[?1006l\x1b[?1000l") << term;
    EXPECT_FALSE(MouseModeFor(false, term, true).On()) << term;
  }
  EXPECT_FALSE(MouseModeFor(true, "linux", true).On());
  EXPECT_FALSE(MouseModeFor(true, "vt100", false).On());
  EXPECT_TRUE(MouseModeFor(true, "vt100", false).Disable.empty());
}

}  // namespace
}  // namespace lumeck::tui

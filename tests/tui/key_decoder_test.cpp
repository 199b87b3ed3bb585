#include "tui/key_decoder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace lumeck::tui {
namespace {

using Status = DecodedKey::Status;

// Serves both as an expectation and as an entry for AddSequence. The bytes end at the first zero
// byte, so a key that sends one cannot be written here.
struct KeyCase {
  const char* bytes;
  KeyCode key;
};

// Decodes each case with the delay not yet passed, so a complete key must be recognised at once,
// and it must use up all its bytes, or the rest would be read as further keys.
void ExpectKeys(const KeyDecoder& decoder, std::initializer_list<KeyCase> cases,
                const char* terminal) {
  for (const KeyCase& c : cases) {
    // The messages print from the second byte on, which keeps a raw ESC out of the test output.
    // For a one-byte key that is an empty string; an empty case would make substr throw.
    const std::string bytes = c.bytes;
    const DecodedKey d = decoder.Decode(bytes, false);
    EXPECT_EQ(d.State, Status::kKey) << terminal << " " << bytes.substr(1);
    EXPECT_EQ(d.Key, c.key) << terminal << " " << bytes.substr(1);
    EXPECT_EQ(d.Length, bytes.size()) << terminal << " " << bytes.substr(1);
  }
}

// Keys every terminal sends alike.
TEST(KeyDecoder, CharactersAndControlKeys) {
  // The constructor takes the terminal's erase character. That byte is Backspace and the other of
  // 8 and 127 becomes Ctrl+Backspace, so the two swap roles in the second call below. A UTF-8
  // character of two or three bytes gives one key whose code is that of a single screen cell.
  ExpectKeys(KeyDecoder(127),
             {{"a", 'a'},
              {" ", key::kSpace},
              {"\r", key::kEnter},
              {"\n", key::kCtrlEnter},
              {"\t", key::kTab},
              {"\x7f", key::kBackspace},
              {"\b", key::kCtrlBackspace},
              {"\x03", key::kCtrlC},
              {"\x01", key::kCtrlA},
              {"\x07", key::kCtrlG},
              {"\xC3\xA9", 130},  // é typed in a UTF-8 locale is code 130
              {"\xE2\x96\x93", 178}},
             "any");
  // A terminal whose erase key is ^H: there 127 is the Ctrl+Backspace.
  ExpectKeys(KeyDecoder(8), {{"\b", key::kBackspace}, {"\x7f", key::kCtrlBackspace}}, "erase ^H");
}

// The number after the semicolon is the modifier: 2 is Shift, 3 is Alt and 5 is Ctrl, so ESC
// [1;2P, ESC [1;3P and ESC [1;5P are all F1 with a different modifier. The arrows, Home and End
// come in a [ form and an O form, and both must give the same key.
TEST(KeyDecoder, XtermSequences) {
  // The Alt+A bytes are written as two literals because a hex escape takes in every hex digit that
  // follows, and "a" is one.
  ExpectKeys(KeyDecoder(),
             {{"\x1b[A", key::kUp},
              {"\x1bOA", key::kUp},
              {"\x1b[B", key::kDown},
              {"\x1bOB", key::kDown},
              {"\x1b[C", key::kRight},
              {"\x1bOC", key::kRight},
              {"\x1b[D", key::kLeft},
              {"\x1bOD", key::kLeft},
              {"\x1b[H", key::kHome},
              {"\x1bOH", key::kHome},
              {"\x1b[F", key::kEnd},
              {"\x1bOF", key::kEnd},
              {"\x1b[5~", key::kPgUp},
              {"\x1b[6~", key::kPgDn},
              {"\x1b[2~", key::kIns},
              {"\x1b[3~", key::kDel},
              {"\x1b[Z", key::kShiftTab},
              {"\x1b[1;5H", key::kCtrlHome},
              {"\x1b[1;5F", key::kCtrlEnd},
              {"\x1bOP", key::F(1)},
              {"\x1bOQ", key::F(2)},
              {"\x1bOR", key::F(3)},
              {"\x1bOS", key::F(4)},
              {"\x1b[15~", key::F(5)},
              {"\x1b[17~", key::F(6)},
              {"\x1b[18~", key::F(7)},
              {"\x1b[19~", key::F(8)},
              {"\x1b[20~", key::F(9)},
              {"\x1b[21~", key::F(10)},
              {"\x1b[1;2P", key::ShiftF(1)},
              {"\x1b[1;2S", key::ShiftF(4)},
              {"\x1b[15;2~", key::ShiftF(5)},
              {"\x1b[21;2~", key::ShiftF(10)},
              {"\x1b[1;5P", key::CtrlF(1)},
              {"\x1b[17;5~", key::CtrlF(6)},
              {"\x1b[21;5~", key::CtrlF(10)},
              {"\x1b[1;3P", key::AltF(1)},
              {"\x1b[18;3~", key::AltF(7)},
              {"\x1b[21;3~", key::AltF(10)},
              {"\x1b[1;2A", key::kUp},  // Shift+Up is Up
              {"\x1b[1;5D", -115},
              {"\x1b[6;5~", -118},  // Ctrl+Left, Ctrl+PgDn
              {"\x1b[13;5u", key::kCtrlEnter},
              {"\x1b[27;5;13~", key::kCtrlEnter},
              {"\x1bOM", key::kEnter},
              {"\x1b"
               "a",
               -30}},  // Alt+A
             "xterm");
}

// No strings are added here, so all of these rest on the built-in rules. Home is known as 1~ and
// 7~, End as 4~ and 8~. A final $ on Ins still gives plain Ins, while a final ^ turns F1 (11) into
// Ctrl+F1.
TEST(KeyDecoder, TmuxAndScreenSequences) {
  // Home and End as tmux and screen send them, with the modifier forms tmux passes on.
  ExpectKeys(KeyDecoder(),
             {{"\x1b[1~", key::kHome},
              {"\x1b[4~", key::kEnd},
              {"\x1b[1;5H", key::kCtrlHome},
              {"\x1b[1;5F", key::kCtrlEnd},
              {"\x1bOA", key::kUp},
              {"\x1bOP", key::F(1)},
              {"\x1b[1;2P", key::ShiftF(1)},
              {"\x1b[1;5P", key::CtrlF(1)},
              {"\x1b[1;3P", key::AltF(1)},
              {"\x1b[Z", key::kShiftTab},
              {"\x1b[7~", key::kHome},
              {"\x1b[8~", key::kEnd},
              {"\x1b[2$", key::kIns},
              {"\x1b[11^", key::CtrlF(1)}},
             "tmux");
}

TEST(KeyDecoder, LinuxConsoleWithItsTerminfoStrings) {
  KeyDecoder linux(127);
  // What the linux terminfo entry says about the keys the general rules cannot know.
  const KeyCase terminfo[] = {{"\x1b[25~", key::ShiftF(1)},
                              {"\x1b[26~", key::ShiftF(2)},
                              {"\x1b[28~", key::ShiftF(3)},
                              {"\x1b[34~", key::ShiftF(8)},
                              {"\x1b\t", key::kShiftTab}};
  // Has to come before the decoding below: the strings are looked up at each Decode call.
  for (const KeyCase& c : terminfo) linux.AddSequence(c.bytes, c.key);
  // Mixes added strings with built-in ones to show that neither hides the other. ESC [2~ is Ins
  // although the added ESC [25~ begins with the same three bytes, so the choice must wait for the
  // byte after the 2.
  ExpectKeys(linux,
             {{"\x1b[[A", key::F(1)},
              {"\x1b[[E", key::F(5)},
              {"\x1b[17~", key::F(6)},
              {"\x1b[21~", key::F(10)},
              {"\x1b[A", key::kUp},
              {"\x1b[1~", key::kHome},
              {"\x1b[4~", key::kEnd},
              {"\x1b[2~", key::kIns},
              {"\x1b[3~", key::kDel},
              {"\x1b[5~", key::kPgUp},
              {"\x1b[25~", key::ShiftF(1)},
              {"\x1b[34~", key::ShiftF(8)},
              {"\x1b\t", key::kShiftTab},
              {"\x7f", key::kBackspace}},
             "linux");
}

TEST(KeyDecoder, Vt100WithItsTerminfoStrings) {
  // Erase character 8, so ^H is Backspace and 127 is Ctrl+Backspace in the last two cases.
  KeyDecoder vt100(8);
  const KeyCase terminfo[] = {{"\x1bOt", key::F(5)}, {"\x1bOu", key::F(6)}, {"\x1bOv", key::F(7)},
                              {"\x1bOl", key::F(8)}, {"\x1bOw", key::F(9)}, {"\x1bOx", key::F(10)}};
  for (const KeyCase& c : terminfo) vt100.AddSequence(c.bytes, c.key);
  // ESC Oq has no added string and gives the keypad's 1 by the built-in rule, while ESC Ot, a
  // keypad code of the same form, is F5 because the string added for it comes first.
  ExpectKeys(vt100,
             {{"\x1bOA", key::kUp},
              {"\x1bOB", key::kDown},
              {"\x1bOC", key::kRight},
              {"\x1bOD", key::kLeft},
              {"\x1bOP", key::F(1)},
              {"\x1bOS", key::F(4)},
              {"\x1bOt", key::F(5)},
              {"\x1bOx", key::F(10)},
              {"\x1bOM", key::kEnter},
              {"\x1bOq", '1'},
              {"\b", key::kBackspace},
              {"\x7f", key::kCtrlBackspace}},
             "vt100");
}

TEST(KeyDecoder, EscapeWaitsForTheRestOfASequence) {
  // Const, so Decode can keep no half-read key in the decoder; the waiting bytes stay with the
  // caller.
  const KeyDecoder d;
  for (const char* partial : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\xE2\x96"})
    EXPECT_EQ(d.Decode(partial, false).State, Status::kIncomplete) << partial + 1;
  // Once the escape delay has passed, a lone ESC is the Esc key, a cut-off sequence is dropped.
  const DecodedKey esc = d.Decode("\x1b", true);
  EXPECT_EQ(esc.State, Status::kKey);
  EXPECT_EQ(esc.Key, key::kEsc);
  const DecodedKey cut = d.Decode("\x1b[1;5", true);
  EXPECT_EQ(cut.State, Status::kIgnored);
  // All five bytes go together. If only the ESC went, "[1;5" would be typed as four characters.
  EXPECT_EQ(cut.Length, 5u);
  // Esc followed by another key at once: Esc alone, then the next key.
  const DecodedKey escEsc = d.Decode("\x1b\x1b[A", false);
  // Settled although the delay has not passed: a second ESC cannot continue the first. The one
  // byte used leaves ESC [A whole, to be decoded as Up.
  EXPECT_EQ(escEsc.Key, key::kEsc);
  EXPECT_EQ(escEsc.Length, 1u);
}

// A key's bytes may come in two reads, the rest a few milliseconds later: cut anywhere, the
// first part waits for more as long as more may come, under the built-in rules and the
// terminal's own strings alike.
TEST(KeyDecoder, AKeyCutAnywhereWaitsForItsRest) {
  KeyDecoder d(127);
  // Both strings share their first bytes with built-in sequences, so a part such as ESC [2 may
  // still become either kind of key.
  d.AddSequence("\x1b[25~", key::ShiftF(1));  // linux
  d.AddSequence("\x1bOt", key::F(5));         // vt100
  const KeyCase keys[] = {{"\x1bOB", key::kDown},
                          {"\x1b[B", key::kDown},
                          {"\x1b[1;5H", key::kCtrlHome},
                          {"\x1b[21;2~", key::ShiftF(10)},
                          {"\x1b[27;5;13~", key::kCtrlEnter},
                          {"\x1b[13;5u", key::kCtrlEnter},
                          {"\x1b[2$", key::kIns},
                          {"\x1b[[E", key::F(5)},
                          {"\x1b[25~", key::ShiftF(1)},
                          {"\x1bOt", key::F(5)},
                          {"\x1bOq", '1'},
                          {"\xE2\x96\x93", 178}};
  for (const KeyCase& c : keys) {
    const std::string bytes = c.bytes;
    // Tries every cut from one byte to all but the last: the six bytes of ESC [1;5H give five
    // parts. Even ESC O must wait, though it could already be Alt+O.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut)
      EXPECT_EQ(d.Decode(bytes.substr(0, cut), false).State, Status::kIncomplete)
          << bytes.substr(1) << " cut after " << cut;
    // The same decoder gets the whole key right after its parts, which must not have changed the
    // outcome.
    const DecodedKey whole = d.Decode(bytes, false);
    EXPECT_EQ(whole.Key, c.key) << bytes.substr(1);
    EXPECT_EQ(whole.Length, bytes.size()) << bytes.substr(1);
  }
}

// Once the escape delay has passed with nothing more, what came is all there is.
TEST(KeyDecoder, APartAloneAfterTheEscapeDelay) {
  const KeyDecoder d;
  // A part that is dropped carries key 0 and its full length, so nothing of it is left over to be
  // read as characters. Only the lone ESC and ESC O have a meaning of their own here.
  const struct {
    const char* bytes;
    Status status;
    KeyCode key;
    std::size_t length;
  } cases[] = {{"\x1b", Status::kKey, key::kEsc, 1},
               {"\x1bO", Status::kKey, -24, 2},  // Alt+O: ESC O is what it sends
               {"\x1b[", Status::kIgnored, 0, 2},
               {"\x1b[1;5", Status::kIgnored, 0, 5},
               {"\x1b[[", Status::kIgnored, 0, 3},
               {"\x1bO5", Status::kIgnored, 0, 3},
               {"\xE2\x96", Status::kIgnored, 0, 2}};
  for (const auto& c : cases) {
    const DecodedKey got = d.Decode(c.bytes, true);
    EXPECT_EQ(got.State, c.status) << c.bytes + 1;
    EXPECT_EQ(got.Key, c.key) << c.bytes + 1;
    EXPECT_EQ(got.Length, c.length) << c.bytes + 1;
  }
}

TEST(KeyDecoder, TakesOneKeyAtATimeAndDropsWhatItDoesNotKnow) {
  const KeyDecoder d;
  const DecodedKey up = d.Decode("\x1b[A\x1b[B", false);
  EXPECT_EQ(up.Key, key::kUp);
  // Three bytes, not six: the caller finds the Down arrow at the start of what is left.
  EXPECT_EQ(up.Length, 3u);
  // Each of these has its final byte, so it is judged at once without the delay. It has to go at
  // full length: if "\x1b[99~" lost only two bytes, "99~" would end up typed.
  for (const char* unknown : {"\x1b[<0;12;5M", "\x1b[?1;2c", "\x1b[99~", "\x1bOz"}) {
    const DecodedKey u = d.Decode(unknown, false);
    EXPECT_EQ(u.State, Status::kIgnored) << unknown + 1;
    EXPECT_EQ(u.Length, std::string(unknown).size()) << unknown + 1;
  }
  EXPECT_EQ(d.Decode("\xE2\x82\xAC", false).State, Status::kIgnored);  // € has no cell code
}

// Alt with a capital letter is the letter's key in every locale: in a Turkish one the C
// library lowers I to I (UTF-8) or to a dotless i (ISO 8859-9), which no key row holds.
TEST(KeyDecoder, AltLettersWhateverTheLocale) {
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  for (const char* locale : {"C", "tr_TR.UTF-8", "tr_TR.ISO-8859-9"}) {
    if (std::setlocale(LC_CTYPE, locale) == nullptr) continue;
    ExpectKeys(
        KeyDecoder(),
        {{"\x1bi", -23}, {"\x1bI", -23}, {"\x1b[73;3u", -23}, {"\x1bQ", -16}, {"\x1bM", -50}},
        locale);
  }
  std::setlocale(LC_CTYPE, before.c_str());
}

TEST(KeyDecoder, TerminalStringsWinAndSingleBytesKeepTheirMeaning) {
  KeyDecoder d;
  // By the built-in rule this string is Home, as the tmux cases show, so getting End proves the
  // added one is asked first.
  d.AddSequence("\x1b[1~", key::kEnd);  // a terminal that says so
  // What a single byte means is settled by the constructor's erase character and the control keys.
  // A one-byte string that got in would take that character away from the user.
  d.AddSequence("\b", key::kLeft);      // refused: ^H stays a character
  EXPECT_EQ(d.Decode("\x1b[1~", false).Key, key::kEnd);
  EXPECT_EQ(d.Decode("\b", false).Key, key::kCtrlBackspace);
}

}  // namespace
}  // namespace lumeck::tui

#pragma once
// Raw bytes from the terminal -> key codes. Knows the sequences xterm, tmux/screen, rxvt, the
// Linux console and vt100 send, decodes the xterm modifier forms generally, and takes the
// current terminal's own key strings on top.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "tui/keys.h"

namespace lumeck::tui {

struct DecodedKey {
  enum class Status {
    kKey,         // `Key` was read from the first `Length` bytes
    kIgnored,     // the first `Length` bytes mean nothing to the program (drop them)
    kIncomplete,  // the bytes begin a sequence: wait for more (or for the escape delay)
  };
  Status State = Status::kIncomplete;
  KeyCode Key = 0;
  std::size_t Length = 0;
};

class KeyDecoder {
 public:
  // `erase` is the byte the terminal's Backspace sends (8 or 127); the other is Ctrl+Backspace.
  explicit KeyDecoder(int erase = 127, bool utf8 = true);

  // A sequence of the current terminal (its terminfo key strings); it wins over the built-ins.
  // Only sequences that begin with ESC are taken: single bytes keep their character meaning.
  void AddSequence(std::string_view bytes, KeyCode key);

  // With the terminal's mouse reporting on, its reports decode to mouse codes (tui/mouse.h).
  void DecodeMouse(bool on) { mouse_ = on; }

  // Decodes the first key of `input`. With `final` set no more bytes are coming (the escape
  // delay passed): a lone ESC is the Esc key and a cut-off sequence is dropped. A key or ignored
  // bytes take at least one byte; kIncomplete comes only without `final` (or for no bytes).
  DecodedKey Decode(std::string_view input, bool final) const;

 private:
  DecodedKey DecodeEscape(std::string_view input, bool final) const;
  DecodedKey DecodeText(std::string_view input, bool final) const;

  int erase_;
  bool utf8_;
  bool mouse_ = false;
  std::map<std::string, KeyCode, std::less<>> sequences_;
};

}  // namespace lumeck::tui

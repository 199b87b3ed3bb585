#pragma once
// What the terminal understands, from its terminfo entry: the strings the renderer sends, the
// key strings the decoder learns, and the strings that take the terminal over and give it back.
// terminfo.cpp is the only file that knows curses exists.
#include <string>
#include <string_view>

#include "tui/key_decoder.h"
#include "tui/renderer.h"

namespace lumeck::tui {

// Whether the parameterised capability `capability` can be filled in with `count` numbers and
// nothing else: every % operation is one terminfo defines, no parameter past `count` is used,
// and none is taken as a string (%s, %l), which would read a number as an address.
bool TakesNumbers(std::string_view capability, int count);

class Terminfo {
 public:
  // Loads the entry named by TERM for the terminal on `fd`; throws TerminalError when there is
  // none or the terminal cannot address the cursor. The entry stays loaded while this lives.
  // A parameterised capability that TakesNumbers refuses counts as absent.
  explicit Terminfo(int fd);
  ~Terminfo();
  Terminfo(const Terminfo&) = delete;
  Terminfo& operator=(const Terminfo&) = delete;

  const std::string& Name() const { return name_; }
  // The renderer's strings; they hold on to the entry, so they must not outlive this.
  TerminalStrings Strings(bool utf8) const;
  // The terminal's key strings, mapped to key codes.
  void AddKeys(KeyDecoder& decoder) const;
  // The byte of Backspace: the tty's erase character when it is 8 or 127, else what terminfo's
  // kbs says.
  int EraseByte(int ttyErase) const;
  // Whether the terminal reports a mouse (its entry has a mouse key string, kmous).
  bool HasMouseKey() const;
  // Alternate screen, line-drawing set and keypad mode on; and everything back as it was.
  std::string InitString() const;
  std::string ResetString() const;
  // Scrolling over the whole of a terminal of `rows` rows.
  std::string FullScrollRegion(int rows) const;
  // The entry's own size, for a terminal that reports none (0 or less when it has none).
  int Lines() const;
  int Columns() const;

 private:
  std::string name_;
};

}  // namespace lumeck::tui

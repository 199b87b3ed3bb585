// The real terminal: the input and present loop. Whenever the program waits for or polls a key,
// the screen is presented (only what changed) and what the terminal sent is read and decoded.
// terminfo says what the terminal understands (terminfo.cpp), the tty modes and the strings
// that take the terminal over live in tty_modes.cpp, the signal handlers in signals.cpp.
#include "tui/terminal_console.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>

#include "tui/cp437.h"
#include "tui/key_decoder.h"
#include "tui/mouse.h"
#include "tui/mouse_mode.h"
#include "tui/renderer.h"
#include "tui/signals.h"
#include "tui/terminfo.h"
#include "tui/tty_modes.h"

namespace lumeck::tui {

namespace {

constexpr int kMinRows = 24;
constexpr int kMinCols = 80;
constexpr int kDefaultEscDelayMs = 25;
constexpr const char* kTooSmall[] = {"Lumeck needs a window", "of at least 80 x 24."};

class TerminalConsole final : public Console {
 public:
  TerminalConsole(bool utf8, const TerminalOptions& options);
  ~TerminalConsole() override = default;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  KeyCode WaitKey() override;
  // The bell goes out with the next frame: a burst of refused keys (a paste) rings once, not
  // once per key.
  void Beep() override { bellPending_ = true; }
  DisplayType Display() const override { return display_; }

 private:
  using Clock = std::chrono::steady_clock;

  void Write(std::string_view bytes) { WriteAll(STDOUT_FILENO, bytes); }
  bool TooSmall() const { return rows_ < kMinRows || cols_ < kMinCols; }
  void Present();
  void ShowNotice();
  void UpdateSize();
  // Reads what the terminal sent within `timeoutMs` (-1: wait for it) and decodes what it can.
  void Input(int timeoutMs);
  void Decode(bool final);
  int EscapeWaitLeft() const;

  // Destroyed in reverse: the terminal is given back while the handlers are still there, and
  // the terminfo entry goes last.
  Terminfo terminfo_;
  SignalHandlers signals_;
  TtyModes tty_;
  TerminalStrings strings_;
  KeyDecoder decoder_;
  RenderState state_;
  DisplayType display_ = DisplayType::kColour;
  std::string pending_;
  Clock::time_point pendingSince_;
  std::deque<KeyCode> keys_;
  int rows_ = 24, cols_ = 80;
  int escDelayMs_ = kDefaultEscDelayMs;
  bool noticeShown_ = false;
  bool bellPending_ = false;
};

TerminalConsole::TerminalConsole(bool utf8, const TerminalOptions& options)
    : terminfo_(STDOUT_FILENO),
      strings_(terminfo_.Strings(ShowsUnicode(terminfo_.Name(), utf8))),
      // Backspace is whatever the terminal's erase key sends; the other of 8/127 is
      // Ctrl+Backspace.
      decoder_(terminfo_.EraseByte(tty_.SavedErase()), utf8) {
  strings_.LineDrawing = options.LineDrawing;
  display_ = strings_.Colours.Colours >= 8 ? DisplayType::kColour : DisplayType::kFewColours;
  if (const char* delay = std::getenv("ESCDELAY")) {
    char* end = nullptr;
    const long ms = std::strtol(delay, &end, 10);
    if (end != delay && *end == '\0' && ms >= 0 && ms <= 10000) escDelayMs_ = static_cast<int>(ms);
  }
  terminfo_.AddKeys(decoder_);
  const MouseMode mouse = MouseModeFor(options.Mouse, terminfo_.Name(), terminfo_.HasMouseKey());
  decoder_.DecodeMouse(mouse.On());
  // The mouse goes off on every way out, stops and crashes included.
  tty_.Take(terminfo_.InitString() + mouse.Enable, terminfo_.ResetString() + mouse.Disable);
  // Output on another terminal than input may still turn a line feed into CR LF.
  if (TtyModes::OutputTranslatesNewlines() && strings_.cud1.find('\n') != std::string::npos)
    strings_.cud1.clear();
  UpdateSize();
}

void TerminalConsole::UpdateSize() {
  winsize size{};
  int rows = 0, cols = 0;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    cols = size.ws_col;
  } else {
    rows = terminfo_.Lines() > 0 ? terminfo_.Lines() : 24;
    cols = terminfo_.Columns() > 0 ? terminfo_.Columns() : 80;
  }
  if (rows != rows_ || cols != cols_) {
    rows_ = rows;
    cols_ = cols;
    state_.Valid = false;  // terminals keep or reflow what they showed: draw it all again
    noticeShown_ = false;
  }
}

void TerminalConsole::Present() {
  if (SignalHandlers::RedrawWanted()) {
    SignalHandlers::RedrawTaken();
    // Given back, the terminal had its own cursor again: its look is sent anew with every cell.
    state_.Valid = false;
    state_.LookKnown = false;
    noticeShown_ = false;
  }
  const bool ring = bellPending_;
  bellPending_ = false;
  if (TooSmall()) {
    ShowNotice();
    if (ring) Write(strings_.BellString);
    return;
  }
  Screen& s = screen();
  Frame frame{&s.cells(), s.CursorRow(), s.CursorColumn(), LookFor(s.Shape(), display_), rows_,
              cols_,      ring};
  for (const CursorShape& shape : s.ShapesSet())
    if (LookFor(shape, display_) == CursorLook::kHidden) frame.HiddenWhileDrawn = true;
  s.ForgetShapesSet();
  // Line feeds move the cursor down only while no scrolling region is set: a program before us,
  // or one run while we were stopped, may have left one.
  std::string out = state_.Valid ? std::string() : terminfo_.FullScrollRegion(rows_);
  out += Render(strings_, state_, frame);
  Write(out);
}

void TerminalConsole::ShowNotice() {
  if (noticeShown_) return;
  std::string out = strings_.sgr0 + strings_.clear;
  for (int i = 0; i < 2 && i < rows_; ++i)
    out += strings_.cup(i, 0) + std::string(kTooSmall[i]).substr(0, cols_);
  Write(out);
  state_ = RenderState{};
  noticeShown_ = true;
}

int TerminalConsole::EscapeWaitLeft() const {
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pendingSince_);
  return std::max(0, escDelayMs_ - static_cast<int>(waited.count()));
}

void TerminalConsole::Decode(bool final) {
  while (!pending_.empty()) {
    const DecodedKey d = decoder_.Decode(pending_, final);
    if (d.State == DecodedKey::Status::kIncomplete) break;
    pending_.erase(0, std::max<std::size_t>(d.Length, 1));
    if (d.State != DecodedKey::Status::kKey) continue;
    // Ctrl+Z suspends, as the terminal's own would, where a shell can bring the program back;
    // elsewhere it is an ordinary key.
    if (d.Key == key::kCtrlZ && signals_.CanStop()) {
      SignalHandlers::StopGroup();
      continue;
    }
    // Clicks on the too-small notice mean nothing.
    if (!(TooSmall() && IsMouse(d.Key))) keys_.push_back(d.Key);
  }
}

void TerminalConsole::Input(int timeoutMs) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.WakeFd(), POLLIN, 0}};
  const int n = ::poll(fds, 2, timeoutMs);
  if (n < 0) return;  // a signal: the caller looks again
  if (fds[1].revents & POLLIN) {
    signals_.DrainWake();
    UpdateSize();
  }
  while (const std::optional<KeyCode> late = SignalHandlers::TakeSignalKey())
    keys_.push_back(*late);
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
      throw TerminalError("the terminal closed");
    if (got > 0) {
      pending_.append(buffer, static_cast<std::size_t>(got));
      pendingSince_ = Clock::now();
    }
  }
  // Whole keys at once; the start of a sequence only once the escape delay has passed since its
  // last byte came. A poll that finds nothing says no more than that: a key's bytes may come in
  // two reads (two packets over ssh), the rest a few milliseconds after the ESC.
  if (!pending_.empty()) Decode(EscapeWaitLeft() == 0);
}

KeyCode TerminalConsole::WaitKey() {
  for (;;) {
    Input(0);
    if (TooSmall() || SignalHandlers::RedrawWanted()) {
      Present();
      if (TooSmall()) {
        Input(-1);  // keys typed meanwhile wait in the queue
        continue;
      }
    }
    if (!keys_.empty()) {
      const KeyCode key = keys_.front();
      keys_.pop_front();
      return key;
    }
    Present();
    Input(pending_.empty() ? -1 : EscapeWaitLeft());
  }
}

}  // namespace

std::unique_ptr<Console> OpenTerminalConsole(const TerminalOptions& options) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
    throw TerminalError("standard input and output must be a terminal");
  std::setlocale(LC_ALL, "");
  return std::make_unique<TerminalConsole>(std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0,
                                           options);
}

}  // namespace lumeck::tui

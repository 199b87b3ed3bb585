// The real terminal. terminfo (through ncursesw) says what the terminal understands; the screen
// is presented by our own renderer and keys are decoded from raw bytes, so one path writes to the
// terminal and one reads from it. This is the only file that knows curses exists.
#include "tui/terminal_console.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "tui/cp437.h"
#include "tui/key_decoder.h"
#include "tui/mouse.h"
#include "tui/mouse_mode.h"
#include "tui/renderer.h"

// term.h names every capability with a macro; these two would clash with ordinary words.
#undef columns
#undef lines

namespace lumeck::tui {

namespace {

constexpr int kMinRows = 24;
constexpr int kMinCols = 80;
constexpr int kDefaultEscDelayMs = 25;
constexpr const char* kTooSmall[] = {"Lumeck needs a window", "of at least 80 x 24."};

// What the signal handlers need, kept where they can reach it without allocating.
termios gSavedTermios;
termios gRawTermios;
volatile sig_atomic_t gActive = 0;
char gReset[512];
std::size_t gResetLength = 0;
char gInit[512];
std::size_t gInitLength = 0;
int gWakeWrite = -1;
volatile sig_atomic_t gRedraw = 0;

void WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 100);
        continue;
      }
      return;  // the terminal is gone; nothing useful left to do
    }
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

void RestoreTerminal() {
  if (!gActive) return;
  WriteAll(STDOUT_FILENO, gReset, gResetLength);
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &gSavedTermios);
}

void Wake() {
  const char byte = 1;
  if (gWakeWrite >= 0) {
    [[maybe_unused]] const ssize_t n = ::write(gWakeWrite, &byte, 1);
  }
}

extern "C" void OnEndSignal(int signal) {
  RestoreTerminal();
  ::_exit(128 + signal);
}

extern "C" void OnCrash(int signal) {
  RestoreTerminal();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

extern "C" void OnResize(int) {
  const int saved = errno;
  Wake();
  errno = saved;
}

extern "C" void OnStop(int) {
  const int saved = errno;
  RestoreTerminal();
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the stop happens here
  // Continued: take the terminal back and draw everything again.
  struct sigaction again {};
  again.sa_handler = OnStop;
  ::sigaction(SIGTSTP, &again, nullptr);
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &gRawTermios);
  WriteAll(STDOUT_FILENO, gInit, gInitLength);
  gRedraw = 1;
  Wake();
  errno = saved;
}

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// terminfo padding ("$<5>") is for real serial lines; nothing here waits for it.
std::string StripPadding(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
      const std::size_t end = s.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

const char* RawCap(const char* name) {
  char* s = ::tigetstr(const_cast<char*>(name));
  // tigetstr answers (char*)-1 for a name that is not a string capability.
  return (s == nullptr || s == reinterpret_cast<char*>(-1)) ? nullptr : s;  // NOLINT
}

std::string Cap(const char* name) {
  const char* s = RawCap(name);
  return s ? StripPadding(s) : std::string();
}

// A parameterised capability (the string itself, from RawCap) filled in.
std::string Param(const char* capability, int a, int b = 0) {
  if (!capability) return {};
  const char* out = ::tiparm(capability, a, b);
  return out ? StripPadding(out) : std::string();
}

int Number(const char* name) { return ::tigetnum(const_cast<char*>(name)); }
bool Flag(const char* name) { return ::tigetflag(const_cast<char*>(name)) > 0; }

TerminalStrings LoadStrings(bool utf8) {
  TerminalStrings t;
  t.utf8 = utf8;
  const int colours = Number("colors");
  const bool hasColour = colours >= 8 && RawCap("setaf") && RawCap("setab");
  t.colours = {hasColour ? colours : 0, RawCap("bold") != nullptr, RawCap("rev") != nullptr,
               RawCap("blink") != nullptr};
  const char* cup = RawCap("cup");
  t.cup = [cup](int row, int column) { return Param(cup, row, column); };
  if (const char* hpa = RawCap("hpa")) t.hpa = [hpa](int column) { return Param(hpa, column); };
  if (const char* vpa = RawCap("vpa")) t.vpa = [vpa](int row) { return Param(vpa, row); };
  const char* cuf1 = RawCap("cuf1");
  const char* cuf = RawCap("cuf");
  if (cuf1 || cuf)
    t.cuf = [cuf1, cuf](int n) {
      return n == 1 && cuf1 ? StripPadding(cuf1) : cuf ? Param(cuf, n) : std::string();
    };
  const struct {
    const char* name;
    std::function<std::string(int)>& move;
  } counted[] = {{"cub", t.cub}, {"cud", t.cud}, {"cuu", t.cuu}};
  for (const auto& m : counted)
    if (const char* cap = RawCap(m.name)) m.move = [cap](int n) { return Param(cap, n); };
  t.cud1 = Cap("cud1");
  t.cuu1 = Cap("cuu1");
  t.cub1 = Cap("cub1");
  t.home = Cap("home");
  t.cr = Cap("cr");
  t.clear = Cap("clear");
  t.sgr0 = Cap("sgr0");
  t.bold = Cap("bold");
  t.blink = Cap("blink");
  t.reverse = Cap("rev");
  t.smacs = Cap("smacs");
  t.rmacs = Cap("rmacs");
  t.civis = Cap("civis");
  t.cnorm = Cap("cnorm");
  t.cvvis = Cap("cvvis");
  t.bellString = RawCap("bel") ? Cap("bel") : RawCap("flash") ? Cap("flash") : "\a";
  if (hasColour) {
    for (int i = 0; i < 16 && i < colours; ++i) t.setaf[i] = Param(RawCap("setaf"), i);
    for (int i = 0; i < 8; ++i) t.setab[i] = Param(RawCap("setab"), i);
  }
  if (RawCap("Ss"))
    for (int i = 0; i < 7; ++i) t.cursorStyle[i] = Param(RawCap("Ss"), i);
  t.acs.assign(128, '\0');
  const std::string acsc = Cap("acsc");
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
    if (static_cast<unsigned char>(acsc[i]) < 128)
      t.acs[static_cast<unsigned char>(acsc[i])] = acsc[i + 1];
  t.lastCellScrolls = Flag("am") && !Flag("xenl");
  return t;
}

void AddTerminalKeys(KeyDecoder& decoder) {
  const struct {
    const char* name;
    KeyCode key;
  } keys[] = {{"kcuu1", key::kUp},
              {"kcud1", key::kDown},
              {"kcub1", key::kLeft},
              {"kcuf1", key::kRight},
              {"khome", key::kHome},
              {"kend", key::kEnd},
              {"kpp", key::kPgUp},
              {"knp", key::kPgDn},
              {"kich1", key::kIns},
              {"kdch1", key::kDel},
              {"kcbt", key::kShiftTab},
              {"kent", key::kEnter},
              {"kHOM5", key::kCtrlHome},
              {"kEND5", key::kCtrlEnd},
              {"kLFT5", -115},
              {"kRIT5", -116},
              {"kUP5", -141},
              {"kDN5", -145},
              {"kPRV5", -132},
              {"kNXT5", -118},
              {"kIC5", -146},
              {"kDC5", -147}};
  for (const auto& k : keys)
    if (const char* s = RawCap(k.name)) decoder.AddSequence(s, k.key);
  // ncurses numbers the modified function keys on: 13-24 Shift, 25-36 Ctrl, 49-60 Alt.
  for (int n = 1; n <= 10; ++n) {
    const struct {
      int offset;
      KeyCode key;
    } groups[] = {{0, key::F(n)}, {12, key::ShiftF(n)}, {24, key::CtrlF(n)}, {48, key::AltF(n)}};
    for (const auto& g : groups) {
      const std::string name = "kf" + std::to_string(n + g.offset);
      if (const char* s = RawCap(name.c_str())) decoder.AddSequence(s, g.key);
    }
  }
}

class TerminalConsole final : public Console {
 public:
  explicit TerminalConsole(const TerminalOptions& options);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  KeyCode WaitKey() override;
  std::optional<KeyCode> PollKey() override;
  // The bell goes out with the next frame: a burst of refused keys (a paste) rings once, not
  // once per key.
  void Beep() override { bellPending_ = true; }
  DisplayType Display() const override { return display_; }

 private:
  using Clock = std::chrono::steady_clock;

  void Write(std::string_view bytes) { WriteAll(STDOUT_FILENO, bytes.data(), bytes.size()); }
  bool TooSmall() const { return rows_ < kMinRows || cols_ < kMinCols; }
  void Present();
  void ShowNotice();
  void UpdateSize();
  // Reads what the terminal sent within `timeoutMs` (-1: wait for it) and decodes it.
  void Input(int timeoutMs);
  void Decode(bool final);
  int EscapeWaitLeft() const;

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
  int wake_[2] = {-1, -1};
  struct sigaction previous_[16] = {};
};

TerminalConsole::TerminalConsole(const TerminalOptions& options) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
    throw TerminalError("standard input and output must be a terminal");
  std::setlocale(LC_ALL, "");
  const bool utf8 = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw TerminalError("TERM is not set");
  int status = 0;
  if (::setupterm(nullptr, STDOUT_FILENO, &status) != OK)
    throw TerminalError(std::string("unknown terminal type \"") + term + "\"");
  if (!RawCap("cup") || Flag("hc")) {
    ::del_curterm(cur_term);
    throw TerminalError(std::string("terminal \"") + term + "\" cannot address the cursor");
  }
  strings_ = LoadStrings(ShowsUnicode(term, utf8));
  display_ = strings_.colours.colours >= 8 ? DisplayType::kColour : DisplayType::kMonochrome;
  if (const char* delay = std::getenv("ESCDELAY")) {
    char* end = nullptr;
    const long ms = std::strtol(delay, &end, 10);
    if (end != delay && *end == '\0' && ms >= 0 && ms <= 10000) escDelayMs_ = static_cast<int>(ms);
  }

  ::tcgetattr(STDIN_FILENO, &gSavedTermios);
  // Backspace is whatever the terminal's erase key sends; the other of 8/127 is Ctrl+Backspace.
  int erase = gSavedTermios.c_cc[VERASE];
  if (erase != 8 && erase != 127) {
    const char* kbs = RawCap("kbs");
    erase = (kbs && kbs[0] == 8 && kbs[1] == 0) ? 8 : 127;
  }
  decoder_ = KeyDecoder(erase, utf8);
  AddTerminalKeys(decoder_);

  // raw, noecho, nonl: every key arrives as it is, Ctrl+C as character 3, Enter as 13.
  gRawTermios = gSavedTermios;
  gRawTermios.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  gRawTermios.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
  // Output goes as it is: a line feed (cud1) moves down without a carriage return.
  gRawTermios.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  gRawTermios.c_cc[VMIN] = 1;
  gRawTermios.c_cc[VTIME] = 0;

  const MouseMode mouse = MouseModeFor(options.Mouse, term, RawCap("kmous") != nullptr);
  decoder_.DecodeMouse(mouse.On());
  const std::string init = Cap("smcup") + Cap("enacs") + Cap("smkx") + mouse.Enable;
  std::string reset = Cap("rmacs") + Cap("sgr0") + Cap("cnorm");
  reset += RawCap("Ss") ? Param(RawCap("Ss"), 0) : Cap("Se");  // the terminal's own cursor style
  reset += Cap("rmkx");
  // Without an alternate screen (the Linux console) the screen is cleared on the way out.
  reset += RawCap("rmcup") ? Cap("rmcup") : Cap("sgr0") + Cap("clear");
  reset += mouse.Disable;  // on every way out, stops and crashes included
  if (init.size() >= sizeof gInit || reset.size() >= sizeof gReset)
    throw TerminalError("terminal set-up strings are too long");
  // Counted buffers for the signal handler's write(): no terminating NUL is wanted.
  std::copy(init.begin(), init.end(), gInit);
  gInitLength = init.size();
  std::copy(reset.begin(), reset.end(), gReset);
  gResetLength = reset.size();

  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) throw TerminalError("cannot create a pipe");
  gWakeWrite = wake_[1];

  int slot = 0;
  auto install = [&](int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, &previous_[slot++]);
  };
  for (int s : kEndSignals) install(s, OnEndSignal, 0);
  for (int s : kCrashSignals) install(s, OnCrash, SA_RESETHAND | SA_NODEFER);
  install(SIGWINCH, OnResize, SA_RESTART);
  install(SIGTSTP, OnStop, SA_RESTART);

  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &gRawTermios);
  // Output on another terminal than input may still turn a line feed into CR LF.
  termios output{};
  if ((::tcgetattr(STDOUT_FILENO, &output) != 0 || (output.c_oflag & OPOST)) &&
      strings_.cud1.find('\n') != std::string::npos)
    strings_.cud1.clear();
  gActive = 1;
  Write(init);
  UpdateSize();
}

TerminalConsole::~TerminalConsole() {
  RestoreTerminal();
  gActive = 0;
  int slot = 0;
  for (int s : kEndSignals) ::sigaction(s, &previous_[slot++], nullptr);
  for (int s : kCrashSignals) ::sigaction(s, &previous_[slot++], nullptr);
  ::sigaction(SIGWINCH, &previous_[slot++], nullptr);
  ::sigaction(SIGTSTP, &previous_[slot++], nullptr);
  gWakeWrite = -1;
  ::close(wake_[0]);
  ::close(wake_[1]);
  ::del_curterm(cur_term);
}

void TerminalConsole::UpdateSize() {
  winsize size{};
  int rows = 0, cols = 0;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    cols = size.ws_col;
  } else {
    rows = Number("lines") > 0 ? Number("lines") : 24;
    cols = Number("cols") > 0 ? Number("cols") : 80;
  }
  if (rows != rows_ || cols != cols_) {
    rows_ = rows;
    cols_ = cols;
    state_.valid = false;  // terminals keep or reflow what they showed: draw it all again
    noticeShown_ = false;
  }
}

void TerminalConsole::Present() {
  if (gRedraw) {
    gRedraw = 0;
    state_.valid = false;
    noticeShown_ = false;
  }
  const bool ring = bellPending_;
  bellPending_ = false;
  if (TooSmall()) {
    ShowNotice();
    if (ring) Write(strings_.bellString);
    return;
  }
  Screen& s = screen();
  Frame frame{&s.cells(), s.CursorRow(), s.CursorColumn(), LookFor(s.Shape(), display_), rows_,
              cols_,      ring};
  for (const CursorShape& shape : s.ShapesSet())
    if (LookFor(shape, display_) == CursorLook::kHidden) frame.hiddenWhileDrawn = true;
  s.ForgetShapesSet();
  // Line feeds move the cursor down only while no scrolling region is set: a program before us,
  // or one run while we were stopped, may have left one.
  std::string out = state_.valid ? std::string() : Param(RawCap("csr"), 0, rows_ - 1);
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
    if (d.status == DecodedKey::Status::kIncomplete) break;
    // Clicks on the too-small notice mean nothing.
    if (d.status == DecodedKey::Status::kKey && !(TooSmall() && IsMouse(d.key)))
      keys_.push_back(d.key);
    pending_.erase(0, std::max<std::size_t>(d.length, 1));
  }
}

void TerminalConsole::Input(int timeoutMs) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  const int n = ::poll(fds, 2, timeoutMs);
  if (n < 0) return;  // a signal: the caller looks again
  if (fds[1].revents & POLLIN) {
    char drain[64];
    while (::read(wake_[0], drain, sizeof drain) > 0) {
    }
    UpdateSize();
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
      throw TerminalError("the terminal closed");
    if (got > 0) {
      pending_.append(buffer, static_cast<std::size_t>(got));
      pendingSince_ = Clock::now();
      Decode(false);
    }
  } else if (n == 0 && !pending_.empty()) {
    Decode(true);  // the escape delay passed with nothing more
  }
}

KeyCode TerminalConsole::WaitKey() {
  for (;;) {
    Input(0);
    if (!pending_.empty() && EscapeWaitLeft() == 0) Decode(true);
    if (TooSmall() || gRedraw) {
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

std::optional<KeyCode> TerminalConsole::PollKey() {
  Input(0);
  if (!pending_.empty() && EscapeWaitLeft() == 0) Decode(true);
  if (TooSmall() || keys_.empty()) {
    Present();
    return std::nullopt;
  }
  const KeyCode key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace

std::unique_ptr<Console> OpenTerminalConsole(const TerminalOptions& options) {
  return std::make_unique<TerminalConsole>(options);
}

}  // namespace lumeck::tui

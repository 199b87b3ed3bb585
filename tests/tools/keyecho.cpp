// keyecho: shows the code of every key the terminal console decodes. For the end-to-end tests,
// which send keys as a terminal sends them and read the codes back.
// Usage: keyecho [LOG]. Row 1 shows "KEY <count> <code>" for the latest key; LOG, when given,
// gets one line per key (the code) as it arrives. Ctrl+X twice in a row ends it.
#include <cstdio>
#include <string>

#include "tui/terminal_console.h"

int main(int argc, char** argv) {
  using namespace lumeck;
  constexpr tui::KeyCode kCtrlX = 24;
  std::FILE* log = argc > 1 ? std::fopen(argv[1], "w") : nullptr;
  if (argc > 1 && log == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  std::unique_ptr<tui::Console> console;
  try {
    console = tui::OpenTerminalConsole();
  } catch (const tui::TerminalError& e) {
    std::fprintf(stderr, "keyecho: %s\n", e.what());
    return 2;
  }
  tui::Screen& screen = console->screen();
  screen.SetTextAttribute(0x07);
  screen.Clear();
  screen.Write("KEY 0 READY");
  int count = 0;
  tui::KeyCode previous = 0;
  try {
    for (;;) {
      const tui::KeyCode key = console->WaitKey();
      if (key == kCtrlX && previous == kCtrlX) break;
      previous = key;
      ++count;
      if (log) {
        std::fprintf(log, "%d\n", key);
        std::fflush(log);
      }
      screen.FillBlank({.Top = 1, .Left = 1, .Bottom = 1, .Right = 80}, 0x07);
      screen.MoveCursor(1, 1);
      screen.Write("KEY " + std::to_string(count) + " " + std::to_string(key));
    }
  } catch (const tui::TerminalError& e) {
    console.reset();
    std::fprintf(stderr, "keyecho: %s\n", e.what());
    return 2;
  }
  console.reset();
  if (log) std::fclose(log);
  return 0;
}

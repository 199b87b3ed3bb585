// lumeck: argv -> the run; file and terminal errors -> a message and an exit status.
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/main_menu.h"
#include "files/file_error.h"
#include "kit/app.h"
#include "tui/terminal_console.h"

namespace {

std::string CommandTail(int argc, char** argv, int first) {
  std::string tail;
  for (int i = first; i < argc; ++i) {
    if (i > first) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lumeck;
  // A file size limit makes a write fail with an error, not kill the program mid-save.
  std::signal(SIGXFSZ, SIG_IGN);
  // "--mouse" first turns the mouse on; the switches after it are the command tail.
  const bool mouse = argc > 1 && std::string_view(argv[1]) == "--mouse";
  const bool monochrome = kit::IsMonochromeSwitch(CommandTail(argc, argv, mouse ? 2 : 1));
  std::unique_ptr<tui::Console> console;
  try {
    console = tui::OpenTerminalConsole({.Mouse = mouse});
  } catch (const tui::TerminalError& e) {
    std::fprintf(stderr, "lumeck: %s\n", e.what());
    return 2;
  }
  try {
    kit::App app(*console, monochrome);
    app::StartUp(app);
  } catch (const files::FileError& e) {
    console.reset();  // restores the terminal before the message
    std::fprintf(stderr, "lumeck: %s\n", e.what());
    return 1;
  } catch (const tui::TerminalError& e) {
    console.reset();
    std::fprintf(stderr, "lumeck: %s\n", e.what());
    return 2;
  }
  console.reset();
  std::printf("%s\n", app::kFarewell);
  return 0;
}

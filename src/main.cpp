// lumeck: argv -> the run; file and terminal errors -> a message and an exit status.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "app/main_menu.h"
#include "files/file_error.h"
#include "kit/app.h"
#include "tui/terminal_console.h"

namespace {

// Anything else that goes wrong (memory running out, a fault of the program's own): the
// terminal is given back and the reason told, not an abort (EX_SOFTWARE of sysexits.h).
constexpr int kInternalError = 70;

// The message goes out after the terminal is restored, so that it stays on the screen.
int Fail(std::unique_ptr<lumeck::tui::Console>& console, const char* what, int status) {
  console.reset();
  std::fprintf(stderr, "lumeck: %s\n", what);
  return status;
}

std::string CommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lumeck;
  // A file size limit makes a write fail with an error, not kill the program mid-save.
  std::signal(SIGXFSZ, SIG_IGN);
  std::unique_ptr<tui::Console> console;
  try {
    const bool monochrome = kit::IsMonochromeSwitch(CommandTail(argc, argv));
    console = tui::OpenTerminalConsole();
    kit::App app(*console, monochrome);
    app::StartUp(app);
  } catch (const files::FileError& e) {
    return Fail(console, e.what(), 1);
  } catch (const tui::TerminalError& e) {
    return Fail(console, e.what(), 2);
  } catch (const std::exception& e) {
    return Fail(console, e.what(), kInternalError);
  } catch (...) {
    return Fail(console, "unexpected error", kInternalError);
  }
  console.reset();
  std::printf("%s\n", app::kFarewell);
  return 0;
}

// lumeck: argv -> the run; file and terminal errors -> a message and an exit status.
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/exit_status.h"
#include "app/main_menu.h"
#include "app/write_lock.h"
#include "files/directory_lock.h"
#include "files/file_error.h"
#include "kit/app.h"
#include "text/printable.h"
#include "tui/terminal_console.h"

namespace {

// The message goes out after the terminal is restored, so that it stays on the screen.
int Fail(std::unique_ptr<lumeck::tui::Console>& console, const char* what, int status) {
  console.reset();
  std::fprintf(stderr, "lumeck: %s\n", lumeck::text::Printable(what).c_str());
  return status;
}

// Standard output of a run without a terminal, written as it comes; the first failure is kept.
// A pipe or a file gets the exact bytes, for a script; a terminal, which a person reads and a
// crafted value could retitle or reprogram, gets them line by line, control bytes shown as every
// message shows them.
struct StandardOutput {
  int Error = 0;
  bool Terminal = ::isatty(STDOUT_FILENO) == 1;
  void Write(std::string_view bytes) {
    const std::string shown = Terminal ? lumeck::text::PrintableLines(bytes) : std::string();
    if (Terminal) bytes = shown;
    if (Error == 0 && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
      Error = errno;
  }
};

// Writes what a run without a terminal produced. Output that cannot be written (a full disk
// under --print) is a failure, never a quiet success.
int Emit(const lumeck::app::Outcome& outcome, StandardOutput& out) {
  int status = outcome.Status;
  out.Write(outcome.Out);
  if (out.Error == 0 && std::fflush(stdout) != 0) out.Error = errno;
  if (out.Error != 0) {
    std::fprintf(stderr, "lumeck: standard output: %s\n", std::strerror(out.Error));
    status = lumeck::app::kExitUsage;
  }
  std::fputs(outcome.Err.c_str(), stderr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lumeck;
  // Which bytes a message may show as they are depends on the locale's character set.
  std::setlocale(LC_CTYPE, "");
  // A file size limit makes a write fail with an error, not kill the program mid-save.
  std::signal(SIGXFSZ, SIG_IGN);
  std::unique_ptr<tui::Console> console;
  try {
    const app::Options options =
        app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    StandardOutput out;
    if (const std::optional<app::Outcome> told = app::HelpOrVersion(options))
      return Emit(*told, out);
    // -C: every run, with or without a terminal, works in that directory, and a directory that
    // cannot be entered is told before any fault of the other options.
    if (options.Directory && ::chdir(options.Directory->c_str()) != 0) {
      std::fprintf(stderr, "lumeck: %s: %s\n", text::Printable(*options.Directory).c_str(),
                   std::strerror(errno));
      return app::kExitUsage;
    }
    if (const std::optional<app::Outcome> outcome =
            app::RunWithoutTerminal(options, [&out](std::string_view bytes) { out.Write(bytes); }))
      return Emit(*outcome, out);
    // One session per directory: taken in the directory -C named, before anything in it is read
    // or written and before the terminal changes. A file system that cannot lock goes without.
    const files::DirectoryLock lock = files::DirectoryLock::Take();
    if (const std::optional<app::Outcome> refused = app::RefusedLock(lock)) {
      std::fputs(refused->Err.c_str(), stderr);
      return refused->Status;
    }
    const bool monochrome = app::WantsMonochrome(options, std::getenv("NO_COLOR"));
    console =
        tui::OpenTerminalConsole({.Mouse = options.Mouse, .LineDrawing = options.LineDrawing});
    kit::App app(*console, monochrome);
    app.Saves.Backup = options.Backup;
    app::StartUp(app);
  } catch (const files::FileError& e) {
    return Fail(console, e.what(), app::kExitFailure);
  } catch (const tui::TerminalError& e) {
    return Fail(console, e.what(), app::kExitUsage);
  } catch (const std::exception& e) {
    return Fail(console, e.what(), app::kExitInternal);
  } catch (...) {
    return Fail(console, "unexpected error", app::kExitInternal);
  }
  console.reset();
  std::printf("%s\n", app::kFarewell);
  return app::kExitSuccess;
}

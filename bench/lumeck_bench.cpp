// Output cost, start-up time and memory of lumeck's main menu, beside a five-item menu of
// dialog and of whiptail, each run in its own 80 x 25 pseudo-terminal (TERM=xterm-256color).
// Usage: lumeck_bench path/to/lumeck [runs]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_menu.h"
#include "pty_session.h"
#include "tui/scripted_console.h"
#include "vt_screen.h"

namespace {

using lumeck::bench::PtySession;
using lumeck::test::VtScreen;

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kQuietMs = 250;
constexpr const char* kDown = "\x1bOB";  // what xterm sends in keypad-transmit mode
constexpr const char* kUp = "\x1bOA";
constexpr const char* kLeft = "\x1bOD";

struct Program {
  std::string name;
  std::vector<std::string> argv;
  bool isLumeck = false;
};

struct Cost {
  std::size_t bytes = 0;
  int cells = 0;
  double PerCell() const { return cells > 0 ? static_cast<double>(bytes) / cells : 0.0; }
};

struct Result {
  bool available = false;
  Cost first, down, back;
  std::optional<std::size_t> unchanged;  // bytes for a redraw that changes nothing
  bool backReached = false;
  double msToFirstFrame = 0;
  long peakRssKiB = 0;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::optional<std::string> FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

bool ShowsMainMenu(const VtScreen& vt) {
  return vt.RowText(1).find("Lumeck 1.0") != std::string::npos &&
         vt.RowText(2).find(" Edit an existing file ") != std::string::npos &&
         vt.At(2, 2).attr.background == 1;  // the bar (red) on item 1
}

// Sends `keys` and returns what came back and how many cells it changed.
Cost Step(PtySession& session, VtScreen& vt, const std::string& keys) {
  const std::vector<lumeck::test::VtCell> before = vt.cells();
  session.Send(keys);
  const std::string out = session.ReadUntilQuiet(kQuietMs);
  vt.Feed(out);
  return {out.size(), VtScreen::ChangedCells(before, vt.cells())};
}

Result Measure(const Program& program, const std::string& dir, int runs) {
  Result result;
  result.available = true;
  const std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                        "PATH=/usr/bin:/bin", "HOME=" + dir};
  std::vector<double> times, rss;
  for (int run = 0; run < runs; ++run) {
    PtySession session(program.argv, dir, kRows, kCols, env);
    VtScreen vt(kRows, kCols);
    const std::string first = session.ReadUntilQuiet(kQuietMs);
    times.push_back(session.MillisecondsToLastByte());
    if (run == 0) {
      const std::vector<lumeck::test::VtCell> blank = vt.cells();
      vt.Feed(first);
      result.first = {first.size(), VtScreen::ChangedCells(blank, vt.cells())};
      result.down = Step(session, vt, kDown);
      if (program.isLumeck) {
        // Item 2 opens another screen; its second item leads back to the main menu.
        result.back = Step(session, vt, "\r");
        if (!ShowsMainMenu(vt)) {
          Step(session, vt, kDown);
          result.back = Step(session, vt, "\r");
        }
        result.backReached = ShowsMainMenu(vt);
        // Left leaves the menu and it is drawn again: the same screen.
        result.unchanged = Step(session, vt, kLeft).bytes;
      }
    }
    rss.push_back(static_cast<double>(session.PeakRssKiB()));
    session.Send(program.isLumeck ? std::string(kUp) + "\r" : "\r");  // lumeck: Quit is last
    if (const int status = session.Wait(); !WIFEXITED(status))
      std::fprintf(stderr, "%s did not end by itself\n", program.name.c_str());
  }
  result.msToFirstFrame = Median(times);
  result.peakRssKiB = static_cast<long>(Median(rss));
  return result;
}

// Cells the main menu's Down key changes in the screen model itself.
int ModelDownCells() {
  lumeck::tui::ScriptedConsole console;
  lumeck::app::App app(console, false);
  std::vector<lumeck::tui::Screen> shown;
  console.onWait = [&](const lumeck::tui::Screen& s) { shown.push_back(s); };
  console.Push(lumeck::tui::key::kDown);
  try {
    lumeck::app::MainScreen(app);
  } catch (const lumeck::tui::ScriptExhausted&) {
  }
  if (shown.size() < 2) return -1;
  int changed = 0;
  for (std::size_t i = 0; i < shown[0].cells().size(); ++i)
    changed += shown[0].cells()[i] == shown[1].cells()[i] ? 0 : 1;
  return changed;
}

std::string Ratio(double a, double b) {
  if (b <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", a / b);
  return text;
}

void Row(const char* what, const std::vector<Result>& results, auto value, const char* format) {
  std::printf("%-32s", what);
  for (const Result& r : results) {
    char cell[32] = "n/a";
    if (r.available) std::snprintf(cell, sizeof cell, format, value(r));
    std::printf(" %10s", cell);
  }
  const double l = value(results[0]);
  std::printf(" %10s %10s\n", results[1].available ? Ratio(l, value(results[1])).c_str() : "-",
              results[2].available ? Ratio(l, value(results[2])).c_str() : "-");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s path/to/lumeck [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  const std::string lumeck = std::filesystem::absolute(argv[1]).string();
  char dirTemplate[] = "/tmp/lumeck-bench.XXXXXX";
  const std::string dir = ::mkdtemp(dirTemplate);
  std::ofstream(dir + "/tarno.cue", std::ios::binary) << " 1 \r\ntarno.ctl\r\n\x1a";
  std::ofstream(dir + "/node.cue", std::ios::binary) << "123/45     \r\n\x1a";

  const std::vector<std::string> items = {
      "1", "Edit an existing file", "2", "Add a control file", "3", "Delete a control file",
      "4", "Edit node number",      "5", "Quit Lumeck"};
  std::vector<Program> programs = {{"lumeck", {lumeck}, true}, {"dialog", {}}, {"whiptail", {}}};
  for (Program& p : {std::ref(programs[1]), std::ref(programs[2])}) {
    if (auto path = FindInPath(p.name)) {
      p.argv = {*path, "--menu", "Lumeck", "12", "40", "5"};
      p.argv.insert(p.argv.end(), items.begin(), items.end());
    }
  }
  std::vector<Result> results;
  for (const Program& p : programs)
    results.push_back(p.argv.empty() ? Result{} : Measure(p, dir, runs));
  std::filesystem::remove_all(dir);

  const Result& l = results[0];
  std::printf("80 x 25, TERM=xterm-256color, %d runs each (times and memory: median)\n\n", runs);
  std::printf("%-32s %10s %10s %10s %10s %10s\n", "", "lumeck", "dialog", "whiptail", "l/dialog",
              "l/whiptail");
  Row(
      "first frame: bytes", results, [](const Result& r) { return double(r.first.bytes); }, "%.0f");
  Row(
      "first frame: cells", results, [](const Result& r) { return double(r.first.cells); }, "%.0f");
  Row(
      "first frame: bytes per cell", results, [](const Result& r) { return r.first.PerCell(); },
      "%.2f");
  Row(
      "Down: bytes", results, [](const Result& r) { return double(r.down.bytes); }, "%.0f");
  Row(
      "Down: changed cells", results, [](const Result& r) { return double(r.down.cells); }, "%.0f");
  Row(
      "Down: bytes per changed cell", results, [](const Result& r) { return r.down.PerCell(); },
      "%.2f");
  Row(
      "time to first frame (ms)", results, [](const Result& r) { return r.msToFirstFrame; },
      "%.1f");
  Row(
      "peak RSS, VmHWM (KiB)", results, [](const Result& r) { return double(r.peakRssKiB); },
      "%.0f");
  std::printf("\nlumeck only:\n");
  std::printf("  back to the main screen%s: %zu bytes, %d changed cells, %.2f bytes per cell\n",
              l.backReached ? "" : " (NOT reached)", l.back.bytes, l.back.cells, l.back.PerCell());
  std::printf("  menu drawn again without change: %zu bytes\n", l.unchanged.value_or(0));
  std::printf("  Down in the screen model: %d changed cells\n\n", ModelDownCells());

  bool ok = true;
  auto target = [&](const char* what, bool met) {
    std::printf("  %-58s %s\n", what, met ? "met" : "MISSED");
    ok = ok && met;
  };
  std::printf("targets:\n");
  target("Down costs at most 1.7 bytes per changed cell", l.down.PerCell() <= 1.7);
  target("a redraw without change sends nothing", l.unchanged.value_or(1) == 0);
  if (results[1].available) {
    target("first frame no slower than dialog's", l.msToFirstFrame <= results[1].msToFirstFrame);
    target("peak RSS at most 1.3 x dialog's", l.peakRssKiB <= 1.3 * results[1].peakRssKiB);
  } else {
    std::printf("  (dialog not installed: time and memory targets not checked)\n");
  }
  return ok ? 0 : 1;
}

// Output cost, start-up time and memory of the whole program beside dialog and whiptail, each run
// in its own 80 x 25 pseudo-terminal (TERM=xterm-256color, UTF-8).
//
// lumeck walks main menu -> pick list -> keyword menu -> Node dialog -> Net field -> keyword menu;
// the peers do the same kinds of moves in a five-item menu, an input box and the keyword menu.
// Changed cells are counted by replaying every program's output through the same VT model; the
// counts for lumeck are checked against its screen model.
// Usage: lumeck_bench path/to/lumeck [runs]; LUMECK_BENCH_DUMP=1 writes every step's bytes and
// screen to stderr.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_menu.h"
#include "ctlfile/keywords.h"
#include "kit/app.h"
#include "pty_session.h"
#include "screens/editors/keyword_menu.h"
#include "tui/scripted_console.h"
#include "vt_screen.h"

namespace {

using lumeck::bench::PtySession;
using lumeck::test::VtCell;
using lumeck::test::VtScreen;
namespace key = lumeck::tui::key;

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kQuietMs = 250;
constexpr double kBytesPerCellTarget = 1.7;
constexpr double kRssFactor = 1.3;
// At the first menu nothing but the screen has been needed yet: no more than dialog's.
constexpr double kFirstMenuRssFactor = 1.0;
// What xterm sends in keypad-transmit mode.
const std::string kDown = "\x1bOB";
const std::string kUp = "\x1bOA";
const std::string kLeft = "\x1bOD";
const std::string kEnd = "\x1bOF";
const std::string kEnter = "\r";

enum Move { kMainDown, kKeywordDown, kTyped, kReturn, kMoveCount };
constexpr const char* kMoveNames[kMoveCount] = {"main-menu Down", "keyword-menu Down",
                                                "character typed into a field",
                                                "return from a dialog to the menu"};

// A program's output by what the bytes do.
struct ByteSplit {
  std::size_t glyph = 0;  // text of two or more bytes (box pieces, shades)
  std::size_t text = 0;   // one-byte text
  std::size_t move = 0;   // cursor moves
  std::size_t sgr = 0;    // colours, attributes, character sets
  std::size_t other = 0;  // cursor shape and visibility, modes
};

ByteSplit Split(std::string_view out) {
  ByteSplit s;
  std::size_t i = 0;
  while (i < out.size()) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (b == 0x1b && i + 1 < out.size() && out[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < out.size() && !(out[j] >= 0x40 && out[j] <= 0x7e)) ++j;
      const char final = j < out.size() ? out[j] : 0;
      const std::size_t length = std::min(j + 1, out.size()) - i;
      const bool isPrivate = i + 2 < out.size() && out[i + 2] == '?';
      if (final == 'm')
        s.sgr += length;
      else if (!isPrivate && std::string_view("HfGd`ABCDEFa").find(final) != std::string::npos)
        s.move += length;
      else
        s.other += length;  // erasing counts here too: dialog and whiptail use it
      i += length;
    } else if (b == 0x1b) {
      // ESC ( B and the like choose a character set, which goes with the attributes.
      const bool charset = i + 2 < out.size() && (out[i + 1] == '(' || out[i + 1] == ')');
      const std::size_t length = std::min<std::size_t>(charset ? 3 : 2, out.size() - i);
      (charset ? s.sgr : s.other) += length;
      i += length;
    } else if (b == '\r' || b == '\b' || b == '\n') {
      ++s.move;
      ++i;
    } else if (b == 0x0e || b == 0x0f) {
      ++s.sgr;
      ++i;
    } else if (b < 0x20 || b == 0x7f) {
      ++s.other;
      ++i;
    } else if (b < 0x80) {
      ++s.text;
      ++i;
    } else {
      std::size_t j = i + 1;
      while (j < out.size() && (static_cast<unsigned char>(out[j]) & 0xC0) == 0x80) ++j;
      s.glyph += j - i;
      i = j;
    }
  }
  return s;
}

std::size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

struct Cost {
  bool measured = false;
  std::size_t bytes = 0;
  int cells = 0;
  int wideCells = 0;      // changed cells whose glyph takes more than one byte
  std::size_t floor = 0;  // the fewest bytes that could make these changes (Floor)
  ByteSplit split;
  double PerCell() const { return cells > 0 ? static_cast<double>(bytes) / cells : 0.0; }
  double FloorPerCell() const { return cells > 0 ? static_cast<double>(floor) / cells : 0.0; }
};

// The fewest bytes any renderer could send for these changes, under our rules (box pieces and
// shades as UTF-8, REP only for one-byte characters):
// - every changed cell that is not a blank: its character, except that a run of k equal one-byte
//   characters costs at least min(k, 5) (the character, then REP at 4 bytes or more);
// - a run of k changed blanks: min(k, 3) (ECH is 3 bytes or more);
// - getting to each run of changed cells after the first: 1 byte (the shortest cursor move, or
//   one cell written again), unless the terminal's wrap takes the cursor there;
// - each attribute of the changed characters after the first: 3 bytes (the shortest SGR).
std::size_t Floor(const std::vector<VtCell>& before, const std::vector<VtCell>& after) {
  auto changed = [&](int r, int c) { return before[r * kCols + c] != after[r * kCols + c]; };
  std::size_t floor = 0;
  std::vector<lumeck::test::VtAttr> attrs;
  int jumps = -1;    // the cursor may stand at the first run already
  int lastEnd = -1;  // cell index just past the previous run
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols;) {
      if (!changed(r, c)) {
        ++c;
        continue;
      }
      if (r * kCols + c != lastEnd) ++jumps;  // not where writing the previous run left it
      while (c < kCols && changed(r, c)) {
        const VtCell& cell = after[r * kCols + c];
        int same = c;
        while (same < kCols && changed(r, same) && after[r * kCols + same].ch == cell.ch) {
          if (cell.ch != U' ') {
            const auto& a = after[r * kCols + same].attr;
            if (std::find(attrs.begin(), attrs.end(), a) == attrs.end()) attrs.push_back(a);
          }
          ++same;
        }
        const auto k = static_cast<std::size_t>(same - c);
        if (cell.ch == U' ')
          floor += std::min<std::size_t>(k, 3);
        else if (cell.ch < 0x80)
          floor += std::min<std::size_t>(k, 5);
        else
          floor += k * Utf8Length(cell.ch);
        c = same;
      }
      lastEnd = r * kCols + c;
    }
  }
  floor += static_cast<std::size_t>(std::max(jumps, 0));
  if (!attrs.empty()) floor += 3 * (attrs.size() - 1);
  return floor;
}

Cost CostOf(const std::vector<VtCell>& before, const std::vector<VtCell>& after,
            const std::string& out) {
  Cost c;
  c.measured = true;
  c.bytes = out.size();
  c.split = Split(out);
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
    if (before[i] == after[i]) continue;
    ++c.cells;
    if (Utf8Length(after[i].ch) > 1) ++c.wideCells;
  }
  c.floor = Floor(before, after);
  return c;
}

struct Result {
  bool available = false;
  Cost first;
  std::array<Cost, kMoveCount> moves;
  double msToFirstFrame = 0;
  long peakRssKiB = 0;                   // at the first menu, median of the runs
  long walkPeakRssKiB = 0;               // after the whole walk, 0 when not one process
  std::optional<std::size_t> unchanged;  // lumeck: bytes for a redraw that changes nothing
  std::string problem;                   // a screen of the walk not reached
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

std::vector<std::string> Environment(const std::string& dir) {
  return {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin",
          "HOME=" + dir};
}

// One program on its terminal, with a model of what the terminal shows.
class Driver {
 public:
  Driver(const std::vector<std::string>& argv, const std::string& dir)
      : session_(argv, dir, kRows, kCols, Environment(dir), true), vt_(kRows, kCols) {}

  Cost First() { return Step(""); }
  // Sends `keys` and returns what came back and what it changed.
  Cost Step(const std::string& keys) {
    const std::vector<VtCell> before = vt_.cells();
    if (!keys.empty()) session_.Send(keys);
    const std::string out = session_.ReadUntilQuiet(kQuietMs);
    vt_.Feed(out);
    if (std::getenv("LUMECK_BENCH_DUMP")) Dump(out);
    return CostOf(before, vt_.cells(), out);
  }
  bool Shows(std::string_view text) const {
    for (int r = 0; r < kRows; ++r)
      if (vt_.RowText(r).find(text) != std::string::npos) return true;
    return false;
  }
  PtySession& session() { return session_; }

 private:
  void Dump(const std::string& out) const {
    std::fprintf(stderr, "--- %zu bytes:\n", out.size());
    for (unsigned char ch : out)
      if (ch == 0x1b)
        std::fputs("\\e", stderr);
      else if (ch < 0x20)
        std::fprintf(stderr, "\\x%02x", ch);
      else
        std::fputc(ch, stderr);
    std::fputc('\n', stderr);
    for (int r = 0; r < kRows; ++r) std::fprintf(stderr, "%s\n", vt_.RowText(r).c_str());
  }

  PtySession session_;
  VtScreen vt_;
};

// One program to start at its first menu: how it is run, and the keys that end it there.
struct Starter {
  Result* result;
  std::vector<std::string> argv;
  std::string quit;
};

// Time to the first frame and peak memory at the first menu: `runs` rounds, each starting every
// program once in turn, so that a busy moment of the machine weighs on them all alike.
void MeasureStarts(const std::vector<Starter>& starters, const std::string& dir, int runs) {
  std::vector<std::vector<double>> times(starters.size()), rss(starters.size());
  for (int run = 0; run < runs; ++run)
    for (std::size_t i = 0; i < starters.size(); ++i) {
      const Starter& s = starters[i];
      PtySession session(s.argv, dir, kRows, kCols, Environment(dir), true);
      const std::string first = session.ReadUntilQuiet(kQuietMs);
      times[i].push_back(session.MillisecondsToLastByte());
      rss[i].push_back(static_cast<double>(session.PeakRssKiB()));
      if (run == 0) {
        VtScreen vt(kRows, kCols);
        const std::vector<VtCell> blank = vt.cells();
        vt.Feed(first);
        s.result->first = CostOf(blank, vt.cells(), first);
      }
      session.Send(s.quit);
      if (const int status = session.Wait(); !WIFEXITED(status))
        std::fprintf(stderr, "%s did not end by itself\n", s.argv[0].c_str());
    }
  for (std::size_t i = 0; i < starters.size(); ++i) {
    starters[i].result->msToFirstFrame = Median(times[i]);
    starters[i].result->peakRssKiB = static_cast<long>(Median(rss[i]));
  }
}

// The keys of lumeck's walk, and which of them are the measured moves.
struct WalkKey {
  std::string bytes;
  lumeck::tui::KeyCode code;
  int move = -1;
  const char* shows = nullptr;  // text the screen holds after the key
};

using lumeck::editors::kKeywordHeader;

const std::vector<WalkKey>& LumeckWalk() {
  static const std::vector<WalkKey> walk = {
      {kLeft, key::kLeft},  // the menu again: nothing changes
      {kDown, key::kDown, kMainDown},
      {kUp, key::kUp},
      {kEnter, key::kEnter, -1, "(A) -"},         // " Edit an existing file ": the pick list
      {kEnter, key::kEnter, -1, kKeywordHeader},  // tarno.ctl
      {kDown, key::kDown, kKeywordDown},
      {kUp, key::kUp},
      {kEnter, key::kEnter, -1, " Done  "},  // " Node ": the Node dialog
      {kEnter, key::kEnter},                 // " Net ": the field
      {"1", '1', kTyped},
      {kEnter, key::kEnter, -1, "│     1 │"},  // the dialog again, with the new net
      {kEnd, key::kEnd},                       // " Done "
      {kEnter, key::kEnter, kReturn, kKeywordHeader},
  };
  return walk;
}

void WalkLumeck(Result& result, const std::string& lumeck, const std::string& dir) {
  Driver d({lumeck}, dir);
  d.First();
  const auto& walk = LumeckWalk();
  for (std::size_t i = 0; i < walk.size(); ++i) {
    const Cost cost = d.Step(walk[i].bytes);
    if (i == 0) result.unchanged = cost.bytes;
    if (walk[i].move >= 0) result.moves[walk[i].move] = cost;
    if (walk[i].shows && !d.Shows(walk[i].shows) && result.problem.empty())
      result.problem = std::string("after key ") + std::to_string(i + 1) + " no \"" +
                       walk[i].shows + "\" on the screen";
  }
  if (!result.problem.empty()) result.moves = {};
  result.walkPeakRssKiB = d.session().PeakRssKiB();
  d.Step(kEnd + kEnter);  // " Save control file ": the main menu
  d.Step(kUp + kEnter);   // " Quit Lumeck "
  d.session().Wait();
}

// The same walk in the screen model: the cells each measured move changes.
std::array<int, kMoveCount> ModelChangedCells(const std::string& dir) {
  std::array<int, kMoveCount> changed{};
  changed.fill(-1);
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  lumeck::tui::ScriptedConsole console;
  std::vector<lumeck::tui::Screen> shown;
  console.OnWait = [&](const lumeck::tui::Screen& s) { shown.push_back(s); };
  for (const WalkKey& k : LumeckWalk()) console.Push(k.code);
  try {
    lumeck::kit::App app(console, false);
    lumeck::app::StartUp(app);
  } catch (const lumeck::tui::ScriptExhausted&) {
  }
  std::filesystem::current_path(here);
  const auto& walk = LumeckWalk();
  for (std::size_t i = 0; i < walk.size() && i + 1 < shown.size(); ++i) {
    if (walk[i].move < 0) continue;
    int n = 0;
    for (std::size_t c = 0; c < shown[i].cells().size(); ++c)
      n += shown[i].cells()[c] == shown[i + 1].cells()[c] ? 0 : 1;
    changed[walk[i].move] = n;
  }
  return changed;
}

const std::vector<std::string>& MainItems() {
  static const std::vector<std::string> items = {
      "1", "Edit an existing file", "2", "Add a control file", "3", "Delete a control file",
      "4", "Edit node number",      "5", "Quit Lumeck"};
  return items;
}

// The keyword menu's label of a family without its blanks and dash: "QuickbbsPath".
std::string KeywordTag(const lumeck::ctlfile::KeywordFamily& family) {
  std::string_view label = family.MenuLabel;
  label = label.substr(0, label.find_last_not_of(" -") + 1);
  return std::string(label.substr(label.find_first_not_of(' ')));
}

// The keyword menu's items in two columns, as it shows them for a new file.
const std::vector<std::string>& KeywordItems() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> out;
    for (const auto& family : lumeck::ctlfile::Keywords()) {
      out.push_back(KeywordTag(family));
      out.emplace_back(family.Keyword == lumeck::ctlfile::Keyword::kNode ? "Yes" : "No");
    }
    out.emplace_back("Save");
    out.emplace_back("control file");
    return out;
  }();
  return items;
}

std::vector<std::string> MenuWidget(const std::string& program) {
  std::vector<std::string> w = {program, "--menu", "Lumeck", "12", "40", "5"};
  w.insert(w.end(), MainItems().begin(), MainItems().end());
  return w;
}

std::vector<std::string> InputWidget(const std::string& program) {
  return {program, "--inputbox", "Net number", "8", "40"};
}

std::vector<std::string> KeywordWidget(const std::string& program) {
  const std::string count = std::to_string(KeywordItems().size() / 2);
  std::vector<std::string> w = {program, "--menu", "Keywords", "18", "40", count};
  w.insert(w.end(), KeywordItems().begin(), KeywordItems().end());
  return w;
}

std::string ShellQuoted(const std::vector<std::string>& argv) {
  std::string out;
  for (const std::string& a : argv) {
    if (!out.empty()) out += ' ';
    out += '\'';
    for (char c : a) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    out += '\'';
  }
  return out;
}

// A peer's walk: menu Down, Enter; a character into the input box, Enter (back to a menu);
// Down in the keyword menu. dialog chains its widgets in one process (--and-widget);
// whiptail shows one widget per process, so its return to a menu is a new process drawing.
void WalkPeer(Result& result, const std::string& program, bool chained, const std::string& dir) {
  std::vector<std::string> argv;
  if (chained) {
    argv = MenuWidget(program);
    for (auto w : {InputWidget(program), KeywordWidget(program)}) {
      argv.push_back("--and-widget");
      argv.insert(argv.end(), w.begin() + 1, w.end());
    }
  } else {
    argv = {"/bin/sh", "-c",
            ShellQuoted(MenuWidget(program)) + " && " + ShellQuoted(InputWidget(program)) + " && " +
                ShellQuoted(KeywordWidget(program))};
  }
  Driver d(argv, dir);
  d.First();
  result.moves[kMainDown] = d.Step(kDown);
  d.Step(kEnter);
  if (!d.Shows("Net number")) result.problem = "the input box was not reached";
  result.moves[kTyped] = d.Step("1");
  result.moves[kReturn] = d.Step(kEnter);
  if (!d.Shows(KeywordTag(lumeck::ctlfile::Keywords().back())))
    result.problem = "the second menu was not reached";
  result.moves[kKeywordDown] = d.Step(kDown);
  if (!result.problem.empty()) result.moves = {};
  if (chained) result.walkPeakRssKiB = d.session().PeakRssKiB();
  d.Step(kEnter);
  d.session().Wait();
}

std::string Fixed(const char* format, double value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string CostCell(const Result& r, Move m) {
  if (!r.available) return "n/a";
  const Cost& c = r.moves[m];
  if (!c.measured) return "failed";
  return Fixed("%.2f", c.PerCell()) + " (" + std::to_string(c.bytes) + "/" +
         std::to_string(c.cells) + ")";
}

// The best a peer does on move `m`, if any peer did it.
std::optional<double> BestPeer(const std::vector<Result>& results, Move m) {
  std::optional<double> best;
  for (std::size_t i = 1; i < results.size(); ++i) {
    const Cost& c = results[i].moves[m];
    if (results[i].available && c.measured && c.cells > 0)
      best = best ? std::min(*best, c.PerCell()) : c.PerCell();
  }
  return best;
}

// The floor assumes UTF-8 glyphs, so it is lumeck's alone: dialog draws boxes from the
// line-drawing set.
void PrintSplit(const char* program, const char* move, const Cost& c, bool withFloor) {
  if (!c.measured) return;
  std::printf("  %-9s %-33s %6zu %5zu %5zu %5zu %5zu | %5d %5d", program, move, c.split.glyph,
              c.split.text, c.split.move, c.split.sgr, c.split.other, c.cells, c.wideCells);
  if (withFloor)
    std::printf(" %6zu %6.2f\n", c.floor, c.FloorPerCell());
  else
    std::printf(" %6s %6s\n", "-", "-");
}

}  // namespace

// Peak RSS (KiB) and seconds of `lumeck ARGS` run in `dir` with its output thrown away.
struct Usage {
  long PeakRssKiB = 0;
  double Seconds = 0;
  int Status = -1;  // the exit status; -1 for a run a signal ended
};

Usage RunQuiet(const std::string& lumeck, const std::vector<std::string>& args,
               const std::string& dir) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) std::_Exit(127);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);  // the losses an edit tells
    std::vector<char*> argv{const_cast<char*>(lumeck.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(lumeck.c_str(), argv.data());
    std::_Exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return {usage.ru_maxrss, took.count(), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The median of `runs` runs of `lumeck ARGS` in `dir`, by memory and by time apart; the status
// is the last run's.
Usage MedianUsage(const std::string& lumeck, const std::vector<std::string>& args,
                  const std::string& dir, int runs) {
  std::vector<Usage> all;
  for (int i = 0; i < runs; ++i) all.push_back(RunQuiet(lumeck, args, dir));
  const int status = all.back().Status;
  std::sort(all.begin(), all.end(),
            [](const Usage& a, const Usage& b) { return a.PeakRssKiB < b.PeakRssKiB; });
  Usage m = all[all.size() / 2];
  std::sort(all.begin(), all.end(),
            [](const Usage& a, const Usage& b) { return a.Seconds < b.Seconds; });
  m.Seconds = all[all.size() / 2].Seconds;
  m.Status = status;
  return m;
}

// --check of a large control file (under the 64 MiB a read holds) holding one kind of loss on
// every line (a NODE line that a later one replaces) beside --print of the same file, which holds
// the file's bytes and no more. Both must have read it: --check tells losses (1), --print
// writes the file (0).
bool MeasureLargeCheck(const std::string& lumeck, const std::string& dir, int runs) {
  constexpr std::size_t kBytes = 60'000'000;
  {
    std::ofstream out(dir + "/tarno.ctl", std::ios::binary);
    // Two values in turn, so that each replaced line is one that a save would lose.
    const std::string lines = "NODE 120/7\r\nNODE 120/8\r\n";
    for (std::size_t written = 0; written < kBytes; written += lines.size()) out << lines;
  }
  const Usage check = MedianUsage(lumeck, {"--check"}, dir, runs);
  const Usage print = MedianUsage(lumeck, {"--print", "tarno.ctl"}, dir, runs);
  std::filesystem::remove(dir + "/tarno.ctl");
  std::printf("\n60 MB control file of repeated NODE lines, median of %d runs\n", runs);
  std::printf("  --check: peak RSS %ld KiB (%.2f x the file), %.2f s\n", check.PeakRssKiB,
              check.PeakRssKiB * 1024.0 / kBytes, check.Seconds);
  std::printf("  --print: peak RSS %ld KiB (%.2f x the file), %.2f s\n", print.PeakRssKiB,
              print.PeakRssKiB * 1024.0 / kBytes, print.Seconds);
  return check.Status == 1 && print.Status == 0 &&
         check.PeakRssKiB <= kRssFactor * print.PeakRssKiB;
}

// Files of holes, 900 MB each, where a small file stands: a tarno.cue whose list is followed by
// holes (--list), a node.cue likewise, and a tarno.ctl of holes (--check and --get, refused as
// too large). Each run's peak memory beside the same run over the small files: a file's size
// reserves nothing, and a registry file is read only as far as its format reaches.
bool MeasureSparseFiles(const std::string& lumeck, const std::string& dir, int runs) {
  constexpr std::uintmax_t kHoles = 900ull << 20;
  std::ofstream(dir + "/tarno.ctl", std::ios::binary) << "NODE 120/7\r\n";
  struct Case {
    const char* file;
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {"tarno.cue", {"--list"}, 0},
      {"node.cue", {"--list"}, 0},
      {"tarno.ctl", {"--check"}, 2},
      {"tarno.ctl", {"--edit", "tarno.ctl", "--get", "NODE"}, 2},
  };
  std::printf("\n900 MB files of holes beside small ones, median of %d runs\n", runs);
  bool bounded = true;
  for (const Case& c : cases) {
    const std::string path = dir + "/" + c.file;
    const Usage small = MedianUsage(lumeck, c.args, dir, runs);
    const std::uintmax_t size = std::filesystem::file_size(path);
    std::filesystem::resize_file(path, kHoles);
    const Usage usage = MedianUsage(lumeck, c.args, dir, runs);
    std::filesystem::resize_file(path, size);
    std::string shown;
    for (const std::string& arg : c.args) shown += " " + arg;
    std::printf("  %-9s%-31s peak RSS %6ld KiB (%.2f x %ld KiB), exit status %d\n", c.file,
                shown.c_str(), usage.PeakRssKiB,
                static_cast<double>(usage.PeakRssKiB) / small.PeakRssKiB, small.PeakRssKiB,
                usage.Status);
    bounded = bounded && usage.Status == c.status && small.Status == 0 &&
              usage.PeakRssKiB <= kRssFactor * small.PeakRssKiB;
  }
  std::filesystem::remove(dir + "/tarno.ctl");
  return bounded;
}

// The command-line edits of a large control file beside --print of it: a line that a save loses
// on every line but the first, so that a refused or an allowed save has millions of losses to
// tell, of which it keeps ten and a count.
struct LargeEdit {
  const char* what;
  std::vector<std::string> args;
};

bool MeasureLargeEdits(const std::string& lumeck, const std::string& dir, int runs) {
  constexpr std::size_t kBytes = 60'000'000;
  const std::string path = dir + "/tarno.ctl";
  std::string bytes = "NODE 120/7\r\nAKA 2:120/8\r\nMAILPATH C:\\MAIL\r\n";
  for (long i = 0; bytes.size() < kBytes; ++i) bytes += "; hub " + std::to_string(i) + "\r\n";
  auto lay = [&] { std::ofstream(path, std::ios::binary) << bytes; };
  const LargeEdit edits[] = {
      {"--print", {"--print", "tarno.ctl"}},
      {"--get", {"--edit", "tarno.ctl", "--get", "AKA"}},
      {"--values", {"--edit", "tarno.ctl", "--values"}},
      {"--set, refused", {"--edit", "tarno.ctl", "--set", "POINTNET=1"}},
      {"--set --allow-losses", {"--edit", "tarno.ctl", "--set", "POINTNET=1", "--allow-losses"}},
  };
  std::vector<Usage> medians;
  for (const LargeEdit& edit : edits) {
    std::vector<Usage> all;
    for (int i = 0; i < runs; ++i) {
      lay();  // an allowed save leaves a small file
      all.push_back(RunQuiet(lumeck, edit.args, dir));
    }
    std::sort(all.begin(), all.end(),
              [](const Usage& a, const Usage& b) { return a.PeakRssKiB < b.PeakRssKiB; });
    medians.push_back(all[all.size() / 2]);
  }
  std::filesystem::remove(path);
  const long print = medians[0].PeakRssKiB;
  std::printf("\n60 MB control file losing every line but three, median of %d runs\n", runs);
  bool met = true;
  for (std::size_t i = 0; i < medians.size(); ++i) {
    std::printf("  %-22s peak RSS %7ld KiB  %.2f x --print's\n", edits[i].what,
                medians[i].PeakRssKiB, double(medians[i].PeakRssKiB) / double(print));
    met = met && medians[i].PeakRssKiB <= kRssFactor * print;
  }
  return met;
}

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

  const char* names[] = {"lumeck", "dialog", "whiptail"};
  std::vector<Result> results(3);
  results[0].available = true;
  std::vector<Starter> starters = {{&results[0], {lumeck}, kUp + kEnter}};
  std::array<std::optional<std::string>, 3> paths;
  for (int p = 1; p <= 2; ++p) {
    paths[p] = FindInPath(names[p]);
    if (!paths[p]) continue;
    results[p].available = true;
    starters.push_back({&results[p], MenuWidget(*paths[p]), kEnter});
  }
  MeasureStarts(starters, dir, runs);
  const std::array<int, kMoveCount> model = ModelChangedCells(dir);
  WalkLumeck(results[0], lumeck, dir);
  for (int p = 1; p <= 2; ++p)
    if (paths[p]) WalkPeer(results[p], *paths[p], p == 1, dir);
  const bool checkBounded = MeasureLargeCheck(lumeck, dir, std::min(runs, 3));
  const bool sparseBounded = MeasureSparseFiles(lumeck, dir, std::min(runs, 3));
  const bool editsBounded = MeasureLargeEdits(lumeck, dir, std::min(runs, 3));
  std::filesystem::remove_all(dir);

  const Result& l = results[0];
  const Result& dialog = results[1];
  std::printf(
      "80 x 25, TERM=xterm-256color, C.UTF-8; first frame and memory: median of %d runs\n\n", runs);
  std::printf("%-34s %16s %16s %16s   %s\n", "", "lumeck", "dialog", "whiptail", "target");
  auto row = [&](const char* what, auto value, const char* format, const std::string& target) {
    std::printf("%-34s", what);
    for (const Result& r : results) {
      const double v = r.available ? value(r) : -1;
      std::printf(" %16s", v > 0 ? Fixed(format, v).c_str() : "n/a");
    }
    std::printf("   %s\n", target.c_str());
  };
  row(
      "first frame: bytes", [](const Result& r) { return double(r.first.bytes); }, "%.0f", "");
  row(
      "first frame: bytes per cell", [](const Result& r) { return r.first.PerCell(); }, "%.2f", "");
  row(
      "time to first frame (ms)", [](const Result& r) { return r.msToFirstFrame; }, "%.1f",
      dialog.available ? "<= dialog's" : "");
  row(
      "peak RSS at the first menu (KiB)", [](const Result& r) { return double(r.peakRssKiB); },
      "%.0f", dialog.available ? "<= 1.0 x dialog's" : "");
  row(
      "peak RSS after the walk (KiB)", [](const Result& r) { return double(r.walkPeakRssKiB); },
      "%.0f", dialog.available ? "<= 1.3 x dialog's" : "");
  std::printf("\nbytes per changed cell (bytes/cells)\n");
  for (int m = 0; m < kMoveCount; ++m) {
    const auto move = static_cast<Move>(m);
    std::printf("%-34s", kMoveNames[m]);
    for (const Result& r : results) std::printf(" %16s", CostCell(r, move).c_str());
    const auto best = BestPeer(results, move);
    std::printf("   <= %.2f\n", best ? std::min(kBytesPerCellTarget, *best) : kBytesPerCellTarget);
  }

  std::printf(
      "\nwhere the bytes go (glyph: characters of 2-3 bytes; text: 1-byte characters; move:\n"
      "cursor moves; sgr: colours, attributes, character sets; other: cursor shape, modes,\n"
      "erasing) and the changed cells (wide: showing a box piece or shade, 3 bytes in UTF-8;\n"
      "floor: the fewest bytes any renderer could send for lumeck's changes, see HACKING.md)\n");
  std::printf("  %-9s %-33s %6s %5s %5s %5s %5s | %5s %5s %6s %6s\n", "", "", "glyph", "text",
              "move", "sgr", "other", "cells", "wide", "floor", "/cell");
  for (int m = 0; m < kMoveCount; ++m)
    for (int p = 0; p < 3; ++p)
      if (results[p].available) PrintSplit(names[p], kMoveNames[m], results[p].moves[m], p == 0);
  for (int p = 0; p < 3; ++p)
    if (!results[p].problem.empty())
      std::printf("  %s: %s\n", names[p], results[p].problem.c_str());
  if (results[2].available)
    std::printf("  whiptail shows one widget per process: its return is a new whiptail drawing.\n");

  bool ok = true;
  auto target = [&](const std::string& what, bool met, const std::string& otherwise = "MISSED") {
    std::printf("  %-70s %s\n", what.c_str(), met ? "met" : otherwise.c_str());
    ok = ok && (met || otherwise != "MISSED");
  };
  std::printf("\ntargets:\n");
  for (int m = 0; m < kMoveCount; ++m) {
    const auto move = static_cast<Move>(m);
    const auto best = BestPeer(results, move);
    const double limit = best ? std::min(kBytesPerCellTarget, *best) : kBytesPerCellTarget;
    const Cost& c = l.moves[move];
    const std::string what = std::string(kMoveNames[m]) + ": at most " + Fixed("%.2f", limit) +
                             " bytes per changed cell";
    // Out of reach when even the floor is above the limit.
    const bool outOfReach = c.measured && c.FloorPerCell() > limit;
    target(what, c.measured && c.PerCell() <= limit,
           outOfReach ? "not met (floor " + Fixed("%.2f", c.FloorPerCell()) + ", " +
                            Fixed("%.2f", c.PerCell() / c.FloorPerCell()) + " x the floor)"
                      : "MISSED");
  }
  bool modelAgrees = true;
  for (int m = 0; m < kMoveCount; ++m) modelAgrees = modelAgrees && model[m] == l.moves[m].cells;
  target("changed cells on the terminal = changed cells of the screen model", modelAgrees);
  target("a redraw without change sends nothing", l.unchanged.value_or(1) == 0);
  target("--check of a 60 MB file: peak RSS at most 1.3 x that of --print", checkBounded);
  target("900 MB files of holes: peak RSS at most 1.3 x that of small files", sparseBounded);
  target("--get, --values, --set of a 60 MB file: peak RSS <= 1.3 x --print's", editsBounded);
  if (dialog.available) {
    target("first frame no slower than dialog's", l.msToFirstFrame <= dialog.msToFirstFrame);
    target("peak RSS at the first menu at most 1.0 x dialog's",
           l.peakRssKiB <= kFirstMenuRssFactor * dialog.peakRssKiB);
    target("peak RSS after the walk at most 1.3 x dialog's",
           l.walkPeakRssKiB <= kRssFactor * dialog.walkPeakRssKiB);
  } else {
    std::printf("  (dialog not installed: time and memory targets not checked)\n");
  }
  if (!modelAgrees) {
    std::printf("  screen model:");
    for (int m = 0; m < kMoveCount; ++m) std::printf(" %d", model[m]);
    std::printf("\n");
  }
  return ok ? 0 : 1;
}

// The bytes of a whole typical session, what an operator on a slow link waits for: open the
// control file, visit each of the ten keyword dialogs, type a 20-character path into MailPath,
// save, quit. lumeck in a UTF-8 locale, then with --line-drawing, and a dialog and a whiptail
// script of the same steps with the same keys (one widget a screen), each in its own 80 x 25
// pseudo-terminal, TERM=xterm-256color. Every key waits for its screen to settle, so no frame is
// skipped because keys came faster than the program drew.
// Usage: session_bench path/to/lumeck [runs]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pty_session.h"
#include "vt_screen.h"

namespace {

using lumeck::bench::PtySession;
using lumeck::test::VtScreen;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kQuietMs = 100;  // a screen counts as settled after this long without output
constexpr int kStepLimitMs = 10000;
// What xterm sends in keypad-transmit mode.
const std::string kDown = "\x1bOB";
const std::string kEnd = "\x1bOF";
const std::string kEnter = "\r";
const std::string kPath = "c:\\tarno\\netmail\\in\\";
static_assert(sizeof "c:\\tarno\\netmail\\in\\" == 21, "a 20-character path");
constexpr int kPathItem = 6;  // MailPath
constexpr int kDialogs = 10;

// One key and the text its screen shows once it is there (none: the screen only settles).
struct Step {
  std::string Keys;
  const char* Shows = nullptr;
};

// Main menu -> pick list -> keyword menu; each dialog opened from the keyword menu (its bar on
// the first item every time) and left by its last item; the path typed a key at a time; the
// save, the main menu again, the quit.
std::vector<Step> Session() {
  std::vector<Step> steps = {{"", "Quit Lumeck"}, {kEnter, "tarno.ctl"}, {kEnter, "Save control"}};
  for (int item = 1; item <= kDialogs; ++item) {
    for (int i = 1; i < item; ++i) steps.push_back({kDown});
    steps.push_back({kEnter, "Help"});
    if (item == kPathItem) {
      steps.push_back({kEnter});  // Edit: the field
      for (char c : kPath) steps.push_back({std::string(1, c)});
      steps.push_back({kEnter, "Abort"});
    }
    steps.push_back({kEnd});
    steps.push_back({kEnter, "Save control"});
  }
  steps.push_back({kEnd});
  steps.push_back({kEnter, "Quit Lumeck"});  // the save, then the main menu
  steps.push_back({kEnd});
  steps.push_back({kEnter});  // Quit
  return steps;
}

// The same screens as a shell script of dialog or whiptail ($1) widgets: menus of the same items,
// the current path in its dialog's text, an input box for the path; the keys are the same.
const char* kPeerScript = R"SH(P=$1
# Each menu as small as its items allow, as a script for a slow link would make them.
menu() {
  t=$1 text=$2
  shift 2
  n=$(($# / 2))
  "$P" --title "$t" --menu "$text" $((n + 8)) 44 $n "$@" 3>&1 1>&2 2>&3
}
mailpath=""
path() {  # TITLE
  while [ "$(menu "$1" "$1: $mailpath" Edit "" Help "" Abort "" Ok "")" = Edit ]; do
    mailpath=$("$P" --title "$1" --inputbox "$1" 8 60 3>&1 1>&2 2>&3)
  done
}
list() { menu "$1" "$2" Add "" Edit "" Delete "" Help "" Done "" >/dev/null; }
edit() {
  while :; do
    k=$(menu Lumeck " Keyword           - Defined " Node Yes AKAs No Pointnet No \
      Packers No DupPath No MailPath No FilesPath No OutboundPath No \
      ArchivePath No QuickbbsPath No "Save control file" "")
    case $k in
      Node) menu Node "Net 123  Node 45" Net "" Node "" Help "" Done "" >/dev/null ;;
      AKAs) list Aka "None" ;;
      Pointnet) menu PointNet "" Edit "" Help "" Abort "" Ok "" >/dev/null ;;
      Packers) list Packers/EndPackers "None" ;;
      Save*) return ;;
      *) path "$k" ;;
    esac
  done
}
while :; do
  case $(menu "Lumeck 1.0" "" 1 "Edit an existing file" 2 "Add a control file" \
    3 "Delete a control file" 4 "Edit node number" 5 "Quit Lumeck") in
    1) menu "Control files" "" A tarno.ctl >/dev/null && edit ;;
    5) exit 0 ;;
  esac
done
)SH";

std::optional<std::string> FindInPath(const std::string& name) {
  for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"}) {
    const std::string candidate = std::string(dir) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

struct Run {
  std::size_t Bytes = 0;
  std::string Problem;  // empty when the session went through
};

bool Shows(const VtScreen& vt, const char* text) {
  for (int r = 0; r < vt.rows(); ++r)
    if (vt.RowText(r).find(text) != std::string::npos) return true;
  return false;
}

Run RunSession(const std::vector<std::string>& argv, const std::string& dir) {
  const std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                        "PATH=/usr/bin:/bin", "HOME=" + dir};
  PtySession session(argv, dir, kRows, kCols, env);
  VtScreen vt(kRows, kCols);
  Run run;
  auto take = [&](const std::string& bytes) {
    run.Bytes += bytes.size();
    vt.Feed(bytes);
  };
  for (const Step& step : Session()) {
    if (!step.Keys.empty()) session.Send(step.Keys);
    const auto limit = Clock::now() + std::chrono::milliseconds(kStepLimitMs);
    for (;;) {
      take(session.ReadUntilQuiet(kQuietMs, kStepLimitMs));
      if (step.Shows == nullptr || Shows(vt, step.Shows)) break;
      if (Clock::now() >= limit) {
        run.Problem = std::string("no \"") + step.Shows + "\" on the screen";
        break;
      }
    }
    if (!run.Problem.empty()) break;
  }
  if (std::getenv("LUMECK_BENCH_DUMP"))
    for (int r = 0; r < kRows; ++r) std::fprintf(stderr, "%s\n", vt.RowText(r).c_str());
  const int status = session.Wait(kStepLimitMs, take);
  if (run.Problem.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
    run.Problem = "did not end with status 0";
  return run;
}

std::string FreshDirectory() {
  char dirTemplate[] = "/tmp/lumeck-session.XXXXXX";
  const std::string dir = ::mkdtemp(dirTemplate);
  std::ofstream(dir + "/tarno.cue", std::ios::binary) << " 1 \r\ntarno.ctl\r\n\x1a";
  std::ofstream(dir + "/node.cue", std::ios::binary) << "123/45     \r\n\x1a";
  return dir;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The median over `runs` sessions; lumeck's must have saved the typed path.
Run Measure(const std::vector<std::string>& argv, bool savesPath, int runs) {
  std::vector<std::size_t> bytes;
  Run result;
  for (int i = 0; i < runs && result.Problem.empty(); ++i) {
    const std::string dir = FreshDirectory();
    Run run = RunSession(argv, dir);
    if (run.Problem.empty() && savesPath &&
        Slurp(dir + "/tarno.ctl").find("MAILPATH C:\\TARNO\\NETMAIL\\IN\\") == std::string::npos)
      run.Problem = "the path was not saved";
    std::filesystem::remove_all(dir);
    result.Problem = run.Problem;
    bytes.push_back(run.Bytes);
  }
  std::sort(bytes.begin(), bytes.end());
  result.Bytes = bytes[bytes.size() / 2];
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s path/to/lumeck [runs]\n", argv[0]);
    return 2;
  }
  const std::string lumeck = std::filesystem::absolute(argv[1]).string();
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  struct Row {
    const char* name;
    std::optional<Run> run;
  };
  std::vector<Row> rows = {
      {"lumeck (UTF-8)", Measure({lumeck}, true, runs)},
      {"lumeck --line-drawing", Measure({lumeck, "--line-drawing"}, true, runs)}};
  for (const char* peer : {"dialog", "whiptail"}) {
    const auto path = FindInPath(peer);
    rows.push_back({peer, path ? std::optional(Measure(
                                     {"/bin/sh", "-c", kPeerScript, "session", *path}, false, runs))
                               : std::nullopt});
  }

  std::printf(
      "\nwhole session (open, the ten keyword dialogs, a 20-character path, save, quit): bytes\n"
      "sent, median of %d runs; 80 x 25, TERM=xterm-256color, C.UTF-8\n\n",
      runs);
  const std::size_t utf8 = rows[0].run->Bytes;
  for (const Row& row : rows) {
    if (!row.run) {
      std::printf("  %-24s %10s\n", row.name, "not installed");
      continue;
    }
    std::printf("  %-24s %10zu   %5.2f x lumeck's UTF-8", row.name, row.run->Bytes,
                utf8 > 0 ? static_cast<double>(row.run->Bytes) / static_cast<double>(utf8) : 0.0);
    if (!row.run->Problem.empty()) std::printf("   FAILED: %s", row.run->Problem.c_str());
    std::printf("\n");
  }
  bool ok = true;
  for (const Row& row : rows) ok = ok && (!row.run || row.run->Problem.empty());
  const std::optional<Run>& whiptail = rows[3].run;
  std::printf("\ntargets:\n");
  if (whiptail && ok) {
    const bool met = rows[1].run->Bytes < whiptail->Bytes;
    std::printf("  %-70s %s\n", "with --line-drawing, fewer bytes than the whiptail script",
                met ? "met" : "MISSED");
    ok = met;
  } else {
    std::printf("  (whiptail not installed or a session failed: not checked)\n");
  }
  return ok ? 0 : 1;
}

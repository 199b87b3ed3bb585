#pragma once
// The exit statuses and what each means, in one list: --help prints it, and the README's and
// the man page's tables say the same (tests/e2e/test_documented_facts.sh holds them to it).
#include <string_view>

namespace lumeck::app {

enum ExitStatus : int {
  kExitSuccess = 0,
  kExitFailure =
      1,           // the work could not be done (a registry file, a save), or --check found a loss
  kExitUsage = 2,  // a usage error, or nothing to work on (no terminal, no readable files)
  kExitInternal = 70,          // anything else: EX_SOFTWARE of sysexits.h
  kExitTemporaryFailure = 75,  // the directory's lock is busy: EX_TEMPFAIL, try again later
};

struct ExitStatusMeaning {
  ExitStatus Status;
  std::string_view Text;  // lines of at most 70 characters, for --help
};

constexpr ExitStatusMeaning kExitStatuses[] = {
    {kExitSuccess,
     "after Quit Lumeck; --help, --version, --print, --list, --values,\n"
     "--get of a defined keyword, --get-node of an address; --check: a save\n"
     "would lose nothing; an edit from the command line done"},
    {kExitFailure,
     "tarno.cue or node.cue could not be read, or a first run could not\n"
     "create them, or the directory could not be listed, or a run that\n"
     "writes could not lock it (it cannot be read); --check: a save\n"
     "would lose something, or a value would be refused; an edit from the\n"
     "command line whose save failed, would lose lines (no --allow-losses)\n"
     "or would go over a file changed on disk; --get of a keyword that is\n"
     "not defined; --get-node where node.cue holds no address"},
    {kExitUsage,
     "a usage error, or a value the rules refuse; a directory -C cannot\n"
     "enter; no terminal to run in (standard input or output not one, TERM\n"
     "unset or unknown); --check, --print, the edits from the command line:\n"
     "a file that cannot be read, a malformed registry file, no tarno.cue,\n"
     "a NAME not listed, output that cannot be written"},
    {kExitInternal, "anything else went wrong (memory running out, say)"},
    {kExitTemporaryFailure,
     "another Lumeck (or a holder of the flock) is editing this directory:\n"
     "try again later"},
};

}  // namespace lumeck::app

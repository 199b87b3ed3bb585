// The command line's saves: equal bytes write nothing; a run that saves tarno.cue and node.cue
// makes every check of both before it writes either.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/edit_mode.h"
#include "support/file_stamp.h"
#include "support/temp_dir.h"

namespace lumeck::app {
namespace {

using test::FileStamp;
using Words = std::vector<std::string>;

const std::string kList = " 1 \r\ntarno.ctl   \r\n\x1a";
const std::string kNode = "123/45     \r\n\x1a";

void Put(const char* name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

Outcome RunLumeck(const Words& words) {
  const std::optional<Outcome> outcome = RunWithoutTerminal(ParseCommandLine(words));
  if (!outcome) return {99, "", "the interactive program would run"};
  return *outcome;
}

// Each run twice with --backup: the second finds the bytes it would write on disk already and
// leaves the file, its inode, its time and its NAME~ as the first left them.
TEST(CommandLineSaves, TheSameEditTwiceWritesOnce) {
  const std::vector<std::pair<Words, std::string>> runs = {
      {{"--edit", "tarno.ctl", "--set", "NODE=2/7", "--backup"}, "tarno.ctl"},
      {{"--set-node", "7/8", "--backup"}, "node.cue"},
  };
  for (const auto& [words, file] : runs) {
    test::TempDir dir;
    dir.Write("tarno.cue", kList);
    dir.Write("node.cue", kNode);
    dir.Write("tarno.ctl", "NODE 1/1\r\n\x1a");
    Outcome outcome = RunLumeck(words);
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    const std::string written = FileStamp(file);
    const std::string backup = FileStamp(file + "~");
    ASSERT_NE(backup, "absent");
    outcome = RunLumeck(words);
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_EQ(FileStamp(file), written) << file;
    EXPECT_EQ(FileStamp(file + "~"), backup) << file << ": the version before the first run";
  }
}

// --add-file with --set-node, where the node.cue save cannot go: nothing is written, tarno.cue
// neither, so a run again later adds the name once.
TEST(CommandLineSaves, BothRegistryFilesOrNeither) {
  struct Case {
    const char* name;
    void (*arrange)();
    Words extra;
    std::string named;  // the file the refusal names
  };
  const Case cases[] = {
      {"node.cue marked read-only", [] { ::chmod("node.cue", 0444); }, {}, "node.cue"},
      {"node.cue~ marked read-only",
       [] {
         Put("node.cue~", "old");
         ::chmod("node.cue~", 0444);
       },
       {"--backup"},
       "node.cue~"},
      {"node.cue~ a directory", [] { ::mkdir("node.cue~", 0755); }, {"--backup"}, "node.cue~"},
      {"node.cue~ a listed control file",
       [] { Put("tarno.cue", " 1 \r\nnode.cue~\r\n\x1a"); },
       {"--backup"},
       "node.cue~"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.Write("tarno.cue", kList);
    dir.Write("node.cue", kNode);
    c.arrange();
    const std::string list = FileStamp("tarno.cue");
    const std::string node = FileStamp("node.cue");
    Words words = {"--add-file", "x.ctl", "--set-node", "1/1"};
    words.insert(words.end(), c.extra.begin(), c.extra.end());
    const Outcome outcome = RunLumeck(words);
    EXPECT_EQ(outcome.Status, 1) << c.name;
    EXPECT_EQ(outcome.Err.rfind("lumeck: " + c.named + ": ", 0), 0U)
        << c.name << ": " << outcome.Err;
    EXPECT_EQ(FileStamp("tarno.cue"), list) << c.name;
    EXPECT_EQ(FileStamp("node.cue"), node) << c.name;
    EXPECT_FALSE(dir.Exists("tarno.cue~")) << c.name;
    ::chmod("node.cue", 0644);
    ::chmod("node.cue~", 0644);
  }
}

}  // namespace
}  // namespace lumeck::app

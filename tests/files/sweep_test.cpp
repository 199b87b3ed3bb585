/*
 * Checks which leftovers of interrupted saves are deleted, by mixing real ones with near misses
 * and comparing both the count returned and the names left. RemoveStaleTemporaries sweeps the
 * current directory, while RemoveStaleTemporariesOf acts on a link and clears only its target's
 * leftovers, beside that target.
 */
#include "files/sweep.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace lumeck::files {
namespace {

TEST(RemoveStaleTemporaries, RemovesOnlyLeftoversOfSaves) {
  test::TempDir dir;
  // A leftover is a dot, a file name, ".lumeck-", a number and ".tmp". So "-x" fails for want of a
  // number, and ".lumeck-1.tmp" because no file name precedes the marker.
  for (const char* name : {".tarno.cue.lumeck-123.tmp", ".notes.ctl.lumeck-9.tmp", "keep.tmp",
                           ".notes.ctl.lumeck-x.tmp", ".lumeck-1.tmp", "tarno.ctl"})
    dir.Write(name, "x");
  EXPECT_EQ(RemoveStaleTemporaries(), 2);
  EXPECT_EQ(dir.Listing(), ".lumeck-1.tmp\n.notes.ctl.lumeck-x.tmp\nkeep.tmp\ntarno.ctl\n");
}

TEST(RemoveStaleTemporaries, NeverTouchesABackup) {
  test::TempDir dir;
  for (const char* name : {"tarno.ctl~", "TARNO.CUE~", "node.cue~", ".tarno.ctl~.lumeck-5.tmp"})
    dir.Write(name, "x");
  EXPECT_EQ(RemoveStaleTemporaries(), 1) << "only the temporary of a backup cut short";
  EXPECT_EQ(dir.Listing(), "TARNO.CUE~\nnode.cue~\ntarno.ctl~\n");
}

// A save through a link leaves its temporary file beside the target; the start-up clears the
// leftovers of that target there and nothing else.
TEST(RemoveStaleTemporaries, OfALinkClearsItsTargetsLeftoversInTheTargetsDirectory) {
  test::TempDir dir;
  ::mkdir("bbs", 0755);
  dir.Write("bbs/Real.Ctl", "x");
  ::symlink("bbs/Real.Ctl", "TARNO.CTL");
  // Three go: numbers 12 and 7, and number 4, which belongs to the target's backup. The one of
  // ".other" is another file's.
  for (const char* name :
       {".Real.Ctl.lumeck-12.tmp", ".Real.Ctl.lumeck-7.tmp", ".other.lumeck-3.tmp",
        ".Real.Ctl.lumeck-x.tmp", ".Real.Ctl.tmp", ".Real.Ctl~.lumeck-4.tmp", "Real.Ctl~"})
    dir.Write(std::string("bbs/") + name, "x");
  dir.Write(".plain.ctl.lumeck-5.tmp", "x");
  dir.Write("plain.ctl", "x");
  EXPECT_EQ(RemoveStaleTemporariesOf("tarno.ctl"), 3) << "found ignoring case, as every name is";
  EXPECT_EQ(RemoveStaleTemporariesOf("plain.ctl"), 0) << "not a link: the directory's own sweep";
  EXPECT_EQ(RemoveStaleTemporariesOf("missing.ctl"), 0);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator("bbs"))
    left.push_back(entry.path().filename().string());
  // A directory iterator gives no fixed order, so the names are sorted before the compare.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".Real.Ctl.lumeck-x.tmp", ".Real.Ctl.tmp",
                                            ".other.lumeck-3.tmp", "Real.Ctl", "Real.Ctl~"}));
  EXPECT_EQ(dir.Listing(), ".plain.ctl.lumeck-5.tmp\nTARNO.CTL\nbbs\nplain.ctl\n");
}

}  // namespace
}  // namespace lumeck::files

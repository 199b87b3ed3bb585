/*
 * Checks loading a control file chosen by its place in the list, and saving it back. The load
 * fills the ControlFile, from disk or from defaults, and records in a SeenContent what it found;
 * the save takes that record and brings it up to date.
 */
#include "session/listed_control_file.h"

#include <gtest/gtest.h>

#include "ctlfile/writer.h"
#include "support/temp_dir.h"
#include "text/fixed_text.h"

namespace lumeck::session {
namespace {

registry::ControlFileList List(const std::string& bytes) {
  return registry::ParseControlFileList(bytes);
}

TEST(ListedControlFile, ANameNotOnDiskYetIsTheDefaults) {
  test::TempDir dir;
  // Position 2 picks new.ctl, as positions count from 1.
  const registry::ControlFileList list = List(" 2 \r\ntarno.ctl\r\nnew.ctl\r\n");
  ctlfile::ControlFile file;
  files::SeenContent seen;
  // Put there so that the empty record checked below proves the load cleared it, rather than that
  // nothing had ever set it.
  seen.Remember(std::string("stale"));
  EXPECT_FALSE(LoadListedControlFile(file, list, 2, "12/34      ", {}, &seen));
  EXPECT_EQ(file.FileName, "new.ctl");
  EXPECT_EQ(file.ListPosition, 2);
  EXPECT_EQ(file.NodeLine, text::Fit("NODE 12/34", ctlfile::kNodeWidth));
  EXPECT_EQ(seen.Remembered(), std::nullopt) << "what was seen: nothing there";
  EXPECT_EQ(dir.Listing(), "") << "a load writes nothing";
}

// The file as found on disk in another case is the one read and the one saved over.
TEST(ListedControlFile, ReadAndSavedAsFoundOnDisk) {
  test::TempDir dir;
  const std::string bytes = "NODE 1/1\r\nmailpath c:\\in\r\nMAILPATH c:\\mail\r\n";
  dir.Write("TARNO.CTL", bytes);
  const registry::ControlFileList list = List(" 1 \r\ntarno.ctl\r\n");
  ctlfile::ControlFile file;
  files::SeenContent seen;
  std::vector<int> noted;
  EXPECT_TRUE(LoadListedControlFile(
      file, list, 1, "", [&](const ctlfile::ReadNote& note) { noted.push_back(note.Line); },
      &seen));
  EXPECT_EQ(noted, std::vector<int>{2}) << "the MAILPATH line the later one replaced";
  EXPECT_EQ(seen.Remembered(), bytes);

  const std::string path = ListedSavePath(file, list);
  EXPECT_EQ(path, "TARNO.CTL");
  // The record goes in twice: through Unchanged as what was read earlier, and as the place that
  // holds the saved bytes afterwards.
  WriteControlFileTo(path, file, list, {.Unchanged = &seen}, seen);
  EXPECT_EQ(dir.Listing(), "TARNO.CTL\n");
  EXPECT_EQ(dir.Read("TARNO.CTL"), ctlfile::WriteControlFile(file));
  EXPECT_EQ(seen.Remembered(), dir.Read("TARNO.CTL")) << "the save is what the run has seen now";
}

}  // namespace
}  // namespace lumeck::session

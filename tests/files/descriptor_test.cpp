/*
 * Checks that descriptors are neither leaked nor closed too early, by counting the process's open
 * ones around a directory listing and by asking the system about one descriptor as it moves
 * between owners.
 */
#include "files/descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace lumeck::files {
namespace {

// The iterator's own descriptor is counted as well, so the number is one too high each time; only
// a comparison of two calls means anything.
int OpenDescriptors() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

TEST(ForEachEntry, ListsTheDirectoryAndLeavesNothingOpenWhateverTheVisitorDoes) {
  test::TempDir dir;
  dir.Write("a", "x");
  // An O_PATH descriptor serves for lookups but cannot be read, so the listing has to open another
  // one, and that is the one it must close.
  const Descriptor lookups(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  const int before = OpenDescriptors();
  std::vector<std::string> names;
  ASSERT_TRUE(
      ForEachEntry(lookups.Get(), [&](std::string_view name) { names.emplace_back(name); }));
  EXPECT_EQ(names.size(), 3U) << "., .. and a";
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_THROW(ForEachEntry(lookups.Get(), [](std::string_view) { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(OpenDescriptors(), before) << "the stream is closed when an exception passes";
  EXPECT_FALSE(ForEachEntry(-1, [](std::string_view) {}));
}

TEST(Held, ClosesOnceAndHandsOnWhenMoved) {
  int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    Descriptor first(fd);
    Descriptor second(std::move(first));
    EXPECT_FALSE(first.Valid());  // NOLINT(bugprone-use-after-move): moved-from is empty
    EXPECT_EQ(second.Get(), fd);
    Descriptor third;
    third = std::move(second);
    EXPECT_EQ(third.Get(), fd);
    EXPECT_GE(::fcntl(fd, F_GETFD), 0);
  }
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "closed when its holder went";
}

}  // namespace
}  // namespace lumeck::files

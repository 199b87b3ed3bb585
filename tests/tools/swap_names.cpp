// swap_names: swaps a name of a directory with a link of its own again and again (renameat2
// RENAME_EXCHANGE), as someone who can write the directory would race a program that finds a
// name, then uses it. Once a save has replaced the link, a new link is made.
// Usage: swap_names DIR NAME LINK_TARGET; runs until SIGTERM, then prints how many swaps it made.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t stop = 0;

void Stop(int) { stop = 1; }

constexpr const char* kBait = ".bait";

bool IsLink(int dir, const char* name) {
  struct stat st {};
  return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s DIR NAME LINK_TARGET\n", argv[0]);
    return 2;
  }
  std::signal(SIGTERM, Stop);
  const int dir = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    std::perror(argv[1]);
    return 1;
  }
  const char* name = argv[2];
  long swaps = 0;
  long links = 0;
  while (stop == 0) {
    if (!IsLink(dir, name) && !IsLink(dir, kBait)) {
      ::unlinkat(dir, kBait, 0);
      if (::symlinkat(argv[3], dir, kBait) == 0) ++links;
    }
    if (::syscall(SYS_renameat2, dir, name, dir, kBait, RENAME_EXCHANGE) == 0) ++swaps;
  }
  std::printf("%ld swaps, %ld links made\n", swaps, links);
  return 0;
}

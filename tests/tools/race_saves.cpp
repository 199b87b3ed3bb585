// race_saves: opens and saves a listed control file N times, as " Edit an existing file " and
// " Save control file " do, while someone else swaps its name (swap_names); after each save it
// looks for what the swaps could have won: a secret read into the model or into any file of the
// directory (a leak), and a change to the secret file (a write outside the directory).
// Usage: race_saves SECRET N [--backup], in the directory: N saves (an open the swaps made fail
// leads to no save, as in the program, and is not counted among them); prints one line of
// figures.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ctlfile/writer.h"
#include "files/atomic_save.h"
#include "files/file_error.h"
#include "files/name_lookup.h"
#include "registry/control_file_list.h"
#include "registry/node_address.h"
#include "session/listed_control_file.h"

namespace {

// The bytes of `path`; never through a link, which the swaps may have put there meanwhile.
std::string Slurp(const std::string& path, int flags = O_NOFOLLOW) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | flags);
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(n));
  if (fd >= 0) ::close(fd);
  return bytes;
}

void Overwrite(const std::string& path, const std::string& bytes, int flags = O_NOFOLLOW) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | flags);
  if (fd < 0) return;
  if (::write(fd, bytes.data(), bytes.size()) < 0) std::perror(path.c_str());
  ::close(fd);
}

// The mark every line of the secret file holds.
constexpr const char* kMark = "666/666";

// Regular files of the directory that hold the mark: each is counted once and then cleared.
int LeakedFiles() {
  int leaked = 0;
  DIR* dir = ::opendir(".");
  while (const dirent* entry = ::readdir(dir)) {
    struct stat st {};
    if (::lstat(entry->d_name, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (Slurp(entry->d_name).find(kMark) == std::string::npos) continue;
    ++leaked;
    Overwrite(entry->d_name, "NODE 120/7\r\n");
  }
  ::closedir(dir);
  return leaked;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lumeck;
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SECRET N [--backup]\n", argv[0]);
    return 2;
  }
  const std::string secretPath = argv[1];
  const int rounds = std::atoi(argv[2]);
  const files::SaveOptions options{.Backup = argc > 3 && std::string(argv[3]) == "--backup"};
  const std::string secret = Slurp(secretPath);
  struct stat before {};
  ::stat(secretPath.c_str(), &before);
  const registry::ControlFileList list = registry::LoadControlFileList();
  const std::string address = registry::LoadNodeAddress();
  int saved = 0, readRefused = 0, saveRefused = 0, leaks = 0, outside = 0;
  int round = 0;
  for (; saved + saveRefused < rounds && round < 100 * rounds; ++round) {
    ctlfile::ControlFile file;
    bool read = false;
    try {
      session::LoadListedControlFile(file, list, 1, address);
      read = true;
    } catch (const files::FileError&) {
      ++readRefused;  // the message box, and back to the main menu
    }
    bool leaked = read && file.NodeLine.find(kMark) != std::string::npos;
    if (read) {
      try {
        files::ReplaceFile(files::ResolveName(file.FileName), ctlfile::WriteControlFile(file),
                           options);
        ++saved;
      } catch (const files::FileError&) {
        ++saveRefused;
      }
    }
    leaked = LeakedFiles() > 0 || leaked;
    if (leaked) ++leaks;
    struct stat now {};
    if (::stat(secretPath.c_str(), &now) != 0 || now.st_ino != before.st_ino ||
        Slurp(secretPath, 0) != secret) {
      ++outside;
      Overwrite(secretPath, secret, 0);
      ::stat(secretPath.c_str(), &before);
    }
  }
  std::printf("saves %d saved %d save-refused %d opens-refused %d leaks %d written-outside %d\n",
              saved + saveRefused, saved, saveRefused, readRefused, leaks, outside);
  return 0;
}

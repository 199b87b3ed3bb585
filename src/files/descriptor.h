#pragma once
// The system's handles of open files and directories, each closed when its holder goes, so that
// no path out of a function (an exception included) leaves one open.
#include <dirent.h>
#include <unistd.h>

#include <functional>
#include <string_view>

namespace lumeck::files {

// Owns one handle of the kind `Kind` describes: its type, the value meaning none, how it closes.
template <typename Kind>
class Held {
 public:
  using Handle = typename Kind::Handle;

  Held() = default;
  explicit Held(Handle handle) : handle_(handle) {}
  Held(Held&& other) noexcept : handle_(other.Release()) {}
  Held& operator=(Held&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.Release();
    }
    return *this;
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { Close(); }

  Handle Get() const { return handle_; }
  bool Valid() const { return handle_ != Kind::kNone; }
  // Gives the handle up to the caller, who closes it (or hands it on).
  Handle Release() {
    const Handle handle = handle_;
    handle_ = Kind::kNone;
    return handle;
  }

 private:
  void Close() {
    if (Valid()) Kind::Close(handle_);
  }

  Handle handle_ = Kind::kNone;
};

struct FileDescriptorKind {
  using Handle = int;
  static constexpr int kNone = -1;
  static void Close(int fd) { ::close(fd); }
};

struct DirectoryStreamKind {
  using Handle = DIR*;
  static constexpr DIR* kNone = nullptr;
  static void Close(DIR* stream) { ::closedir(stream); }
};

// A file descriptor.
using Descriptor = Held<FileDescriptorKind>;
// A directory stream (opendir, fdopendir).
using DirectoryStream = Held<DirectoryStreamKind>;

// Calls `visit` with each name in the directory held by `directory` (any descriptor of it, one
// opened for lookups only included), "." and ".." among them. False when it cannot be listed;
// errno then tells why.
bool ForEachEntry(int directory, const std::function<void(std::string_view)>& visit);

}  // namespace lumeck::files

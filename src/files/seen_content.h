#pragma once
// What a session knows of a file it replaces, so that a save never goes over another writer's
// work unasked.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace lumeck::files {

// The bytes last read from a file or written to it by this session, or that it was absent.
// Nothing remembered yet counts as absent.
class SeenContent {
 public:
  void Remember(std::optional<std::string> bytes) {
    size_ = bytes ? bytes->size() : 0;
    bytes_ = std::move(bytes);
  }
  // The first bytes of a file of `size` bytes, read only as far as its format reaches: what
  // lies beyond them means nothing to the file, and a change there is no change.
  void RememberHead(std::string head, std::uintmax_t size) {
    bytes_ = std::move(head);
    size_ = size;
  }

  // False when a file of `size` bytes cannot hold what was remembered: then it changed, and
  // nothing need be read to know it.
  bool MayHold(std::uintmax_t size) const { return bytes_ && size_ == size; }

  // What was remembered; none: absent.
  const std::optional<std::string>& Remembered() const { return bytes_; }

 private:
  std::optional<std::string> bytes_;
  std::uintmax_t size_ = 0;  // of the whole file that bytes_ begins
};

}  // namespace lumeck::files

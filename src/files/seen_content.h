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
  void Remember(std::optional<std::string> bytes) { bytes_ = std::move(bytes); }

  // True when `bytes` (none: absent) is what was remembered: a touch or a rewrite with the same
  // bytes is no change; other bytes, a file that appeared or one that disappeared is.
  bool Matches(const std::optional<std::string>& bytes) const { return bytes == bytes_; }

  // False when a file of `size` bytes cannot hold what was remembered: then it changed, and
  // nothing need be read to know it.
  bool MayHold(std::uintmax_t size) const { return bytes_ && bytes_->size() == size; }

  // What was remembered; none: absent.
  const std::optional<std::string>& Remembered() const { return bytes_; }

 private:
  std::optional<std::string> bytes_;
};

}  // namespace lumeck::files

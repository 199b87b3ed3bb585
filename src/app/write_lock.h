#pragma once
// The directory's lock, as every run without a terminal that writes takes it: held from before
// the first read to after the last save, so that a session or another script editing the same
// directory is never written over.
#include <optional>

#include "app/outcome.h"

namespace lumeck::app {

class WriteLock {
 public:
  WriteLock() = default;
  WriteLock(WriteLock&& other) noexcept;
  WriteLock& operator=(WriteLock&& other) noexcept;
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  ~WriteLock();

  // Waits for the lock up to five seconds, so that two scripts started together both get
  // through. Busy: the outcome to end with, exit status 1. Where the file system cannot lock,
  // the run goes on without it.
  static std::optional<Outcome> Take(WriteLock& lock);

 private:
  int descriptor_ = -1;
};

inline constexpr int kLockWaitMilliseconds = 5000;
inline constexpr const char* kDirectoryBusy = "another Lumeck is editing this directory";

}  // namespace lumeck::app

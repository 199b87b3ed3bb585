#include "app/write_lock.h"

#include <gtest/gtest.h>

namespace lumeck::app {
namespace {

// The tests' seam shortens the wait for the lock and can do nothing else.
TEST(LockWaitMilliseconds, OnlyANumberBelowTheWaitShortensIt) {
  const std::pair<const char*, int> cases[] = {
      {nullptr, kLockWaitMilliseconds},
      {"", kLockWaitMilliseconds},
      {"200", 200},
      {"0", 0},
      {"4999", 4999},
      {"5000", kLockWaitMilliseconds},
      {"90000", kLockWaitMilliseconds},
      {"99999999999999999999999", kLockWaitMilliseconds},
      {"-1", kLockWaitMilliseconds},
      {" 200", kLockWaitMilliseconds},
      {"200ms", kLockWaitMilliseconds},
      {"0x10", kLockWaitMilliseconds},
  };
  for (const auto& [value, wait] : cases)
    EXPECT_EQ(LockWaitMilliseconds(value), wait) << (value ? value : "(unset)");
}

}  // namespace
}  // namespace lumeck::app

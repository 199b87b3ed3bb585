#pragma once
// What every fuzz target does when a property fails: say which, and abort so libFuzzer keeps
// the input.
#include <cstdio>
#include <cstdlib>

inline void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "violated: %s\n", what);
  std::abort();
}

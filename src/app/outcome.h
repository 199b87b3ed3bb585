#pragma once
// What a run that needs no terminal leaves behind: its exit status and its two outputs.
#include <string>

namespace lumeck::app {

struct Outcome {
  int Status = 0;
  std::string Out;  // standard output, byte for byte
  std::string Err;  // standard error
};

}  // namespace lumeck::app

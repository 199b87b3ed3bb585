#pragma once
// What a run that needs no terminal leaves behind: its exit status and its two outputs.
#include <functional>
#include <string>
#include <string_view>

namespace lumeck::app {

struct Outcome {
  int Status = 0;
  std::string Out;  // standard output, byte for byte
  std::string Err;  // standard error
};

// Where a run that writes as it goes puts its standard output; none: into Outcome::Out.
using Sink = std::function<void(std::string_view)>;

}  // namespace lumeck::app

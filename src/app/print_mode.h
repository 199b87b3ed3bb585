#pragma once
#include <string>

#include "app/outcome.h"

namespace lumeck::app {

// --print NAME: the bytes that opening the listed file NAME (found in any case) and saving it at
// once would write as the first file opened in a run, on standard output; no file is written.
Outcome PrintControlFile(const std::string& name);

}  // namespace lumeck::app

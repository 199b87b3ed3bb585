#pragma once
#include "app/outcome.h"

namespace lumeck::app {

// --check: reads TARNO.CUE, node.cue and every listed control file and writes nothing. Each
// loss a save would make is a line "NAME:LINE: what"; notes without a line number tell what
// is neither a loss nor an error. Exit status 0 when no save would lose anything, 1 when one
// would, 2 when a file cannot be read (or TARNO.CUE is missing). Names are shown printable.
// Each line goes to `out` as soon as it is found (into the outcome's Out without one), so that
// a file of any size is checked in the memory its bytes take.
Outcome CheckFiles(const Sink& out = {});

}  // namespace lumeck::app

#pragma once
#include <string>
#include <string_view>

#include "ctlfile/control_file.h"

namespace lumeck::ctlfile {

// The model with its defaults: NODE from the 11-character default address, everything else empty.
// FileName and ListPosition are left as given.
void SetDefaults(ControlFile& file, std::string_view nodeAddress);

// True when `line`, with blanks around it and in any case, begins with ENDPACKERS: read inside a
// packers block, it ends the block.
bool EndsPackersBlock(std::string_view line);

// Reads a control file's bytes over the model (the defaults set first by the caller).
void ReadControlFile(ControlFile& file, std::string_view bytes);

}  // namespace lumeck::ctlfile

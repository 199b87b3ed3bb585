#pragma once
#include <string>

#include "ctlfile/control_file.h"

namespace lumeck::ctlfile {

// The model as a control file: the keyword lines in their fixed order, CR LF, one byte 26.
std::string WriteControlFile(const ControlFile& file);

}  // namespace lumeck::ctlfile

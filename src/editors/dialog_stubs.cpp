// Placeholders until the keyword dialogs land.
#include "ctlfile/reader.h"
#include "ctlfile/writer.h"
#include "editors/dialogs.h"

namespace lumeck::editors {}  // namespace lumeck::editors
namespace lumeck::ctlfile {
void SetDefaults(ControlFile&, std::string_view) {}
void ReadControlFile(ControlFile&, std::string_view) {}
std::string WriteControlFile(const ControlFile&) { return {}; }
}  // namespace lumeck::ctlfile

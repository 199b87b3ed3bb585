// Placeholder until control-file editing lands.
#include "editors/keyword_menu.h"

namespace lumeck::editors {

void EditControlFile(app::App&) {}

}  // namespace lumeck::editors

#pragma once
#include "app/app.h"

namespace lumeck::editors {

// " Edit an existing file ": pick a listed file, read it over the defaults, then the keyword
// menu until " Save control file           " has written it. Returns to the main menu.
void EditControlFile(app::App& app);

}  // namespace lumeck::editors

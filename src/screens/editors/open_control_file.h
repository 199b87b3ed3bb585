#pragma once
// " Edit an existing file " and the keyword menu's save: the screens around the load and save
// of a listed control file.
#include "ctlfile/save_losses.h"
#include "kit/app.h"

namespace lumeck::editors {

// " Edit an existing file ": pick a listed file, read it over the defaults, then the keyword
// menu loop. Returns to the main menu.
void EditControlFile(kit::App& app);

enum class SaveOutcome { kSaved, kBack, kLeave };

// Writes the model to the file named at its list position. Where the file as read held lines
// the save drops (`losses`), the operator is told them first and goes back, saves all the same
// or leaves unsaved. A file changed on disk since it was read is not written over unasked: the
// operator goes back, saves over it or leaves unsaved. On failure the message names the file
// and the reason, and the operator chooses between going back and leaving unsaved.
SaveOutcome SaveControlFile(kit::App& app, const ctlfile::SaveLossSummary& losses = {});

}  // namespace lumeck::editors

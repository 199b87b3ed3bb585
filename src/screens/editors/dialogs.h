#pragma once
// The keyword dialogs. Each works on app.ControlFile in place and returns when the keyword menu
// is to be entered again; none of them calls the keyword menu itself.
#include "ctlfile/keywords.h"
#include "edits/keyword_edits.h"
#include "kit/app.h"

namespace lumeck::editors {

// " Node              - ": net and node of the NODE line.
void NodeEditor(kit::App& app);
// A list of address lines (" AKAs              - "): its labels, address dialog and delete
// confirmation.
void AddressListEditor(kit::App& app, const ctlfile::KeywordFamily& list);
// " Pointnet          - ".
void PointnetEditor(kit::App& app);
// A list of lines typed whole (" Packers           - ", the PACKERS ... ENDPACKERS block),
// fifteen lines a page.
void LineListEditor(kit::App& app, const ctlfile::KeywordFamily& list);

// The path dialog of a directory keyword, on its line in the model: its two results, the line
// prefix and the resulting path.
edits::PathParts PathEditor(kit::App& app, const ctlfile::KeywordFamily& path);
// Runs PathEditor for one of the path keywords and stores its result in the line field.
void EditPath(kit::App& app, const ctlfile::KeywordFamily& path);

}  // namespace lumeck::editors

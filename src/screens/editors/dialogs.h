#pragma once
// The keyword dialogs. Each works on app.ControlFile in place and returns when the keyword menu
// is to be entered again; none of them calls the keyword menu itself.
#include <string>
#include <string_view>

#include "ctlfile/keywords.h"
#include "kit/app.h"

namespace lumeck::editors {

// " Node              - ": net and node of the NODE line.
void NodeEditor(kit::App& app);
// " AKAs              - ": the AKA list, its address dialog and delete confirmation.
void AkaEditor(kit::App& app);
// " Pointnet          - ".
void PointnetEditor(kit::App& app);
// " Packers           - ": the PACKERS ... ENDPACKERS block, fifteen lines a page.
void PackersEditor(kit::App& app);

// The path dialog's two results.
struct PathEditorResult {
  std::string Prefix;  // the line prefix
  std::string Path;    // the resulting path
};
PathEditorResult PathEditor(kit::App& app, std::string_view title, std::string_view line,
                            int keywordLength, int helpNumber);
// Runs PathEditor for one of the path keywords and stores its result in the line field.
void EditPath(kit::App& app, const ctlfile::PathKeyword& keyword);

}  // namespace lumeck::editors

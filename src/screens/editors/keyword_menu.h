#pragma once
#include <string>
#include <vector>

#include "ctlfile/control_file.h"
#include "ctlfile/save_losses.h"
#include "kit/app.h"

namespace lumeck::editors {

constexpr const char* kKeywordHeader = " Keyword           - Defined ";
constexpr const char* kSaveItem = " Save control file           ";
constexpr const char* kDefinedYes = "    Yes ";
constexpr const char* kDefinedNo = "     No ";
// The way back to the menu under a save's message, first, so that Enter and Esc take it.
constexpr const char* kBackItem = " Back to the keyword menu ";

// The items built from the model, a family each and the save item.
std::vector<std::string> KeywordMenuItems(const ctlfile::ControlFile& file);

// The run's value that follows the file being edited: the node address (a new file's default).
void RefreshWorkingValues(kit::App& app);

// Draws the keyword menu and returns the chosen item (from 1; the save item last).
int KeywordMenu(kit::App& app);

// The keyword menu loop: each dialog returns here; " Save control file           " writes the
// file and returns (to the main menu). A save that would drop `losses` (what the read of the
// file found that a save does not keep) asks first. A failed save is reported with the choice
// of going back to the menu or leaving without saving, which drops the edits.
void KeywordMenuLoop(kit::App& app, const ctlfile::SaveLossSummary& losses = {});

}  // namespace lumeck::editors

#pragma once
#include <string>
#include <vector>

#include "ctlfile/reader.h"
#include "kit/app.h"

namespace lumeck::editors {

constexpr const char* kKeywordHeader = " Keyword           - Defined ";
constexpr const char* kSaveItem = " Save control file           ";
constexpr const char* kDefinedYes = "    Yes ";
constexpr const char* kDefinedNo = "     No ";
// The way back to the menu under a save's message, first, so that Enter and Esc take it.
constexpr const char* kBackItem = " Back to the keyword menu ";

// The items built from the model, a family each and the save item; refreshes app.NodeAddress and
// the AKA working list.
std::vector<std::string> KeywordMenuItems(kit::App& app);

// Draws the keyword menu and returns the chosen item (from 1; the save item last).
int KeywordMenu(kit::App& app);

// The keyword menu loop: each dialog returns here; " Save control file           " writes the
// file and returns (to the main menu). A failed save is reported with the choice of going back
// to the menu or leaving without saving, which drops the edits.
void KeywordMenuLoop(kit::App& app);

// " Edit an existing file ": pick a listed file, read it over the defaults, then the keyword
// menu loop. Returns to the main menu.
void EditControlFile(kit::App& app);

// The model as opening the listed file at `position` leaves it, without a screen: the defaults
// from the node address, then the file read over them (each note of the read handed to `notes`
// when given, the model complete by then) when it is on disk. False when it is not on disk yet;
// throws files::FileError when it cannot be read. What was read (or that nothing was there) goes
// into `seen` when one is given. With notes, each kept line goes to `kept` as well.
bool LoadListedControlFile(ctlfile::ControlFile& file, const registry::ControlFileList& list,
                           int position, std::string_view nodeAddress,
                           const ctlfile::NoteSink& notes = {}, files::SeenContent* seen = nullptr,
                           const ctlfile::KeptSink& kept = {});

// The two steps of every save of the model, on either side of the check that the file did not
// change on disk: the path of the file named at its list position, with the backup guarded; and
// the write of the model there, remembered as what the run has seen of it. Throw
// files::FileError.
std::string ListedSavePath(const ctlfile::ControlFile& file, const registry::ControlFileList& list,
                           const files::SaveOptions& options);
void WriteControlFileTo(const std::string& path, const ctlfile::ControlFile& file,
                        const files::SaveOptions& options, files::SeenContent& seen);

enum class SaveOutcome { kSaved, kBack, kLeave };

// Writes the model to the file named at its list position. A file changed on disk since it was
// read is not written over unasked: the operator goes back, saves over it or leaves unsaved. On
// failure the message names the file and the reason, and the operator chooses between going
// back and leaving unsaved.
SaveOutcome SaveControlFile(kit::App& app);

}  // namespace lumeck::editors

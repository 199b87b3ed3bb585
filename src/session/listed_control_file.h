#pragma once
// A listed control file read into the model and written back, without a screen: for the keyword
// menu and the command-line modes alike.
#include <string>
#include <string_view>

#include "ctlfile/control_file.h"
#include "ctlfile/reader.h"
#include "files/atomic_save.h"
#include "files/seen_content.h"
#include "registry/control_file_list.h"

namespace lumeck::session {

// The model as opening the listed file at `position` leaves it: the defaults from the node
// address, then the file read over them (each note of the read handed to `notes` when given, the
// model complete by then) when it is on disk. False when it is not on disk yet; throws
// files::FileError when it cannot be read. What was read (or that nothing was there) goes into
// `seen` when one is given. With notes, each kept line goes to `kept` as well.
bool LoadListedControlFile(ctlfile::ControlFile& file, const registry::ControlFileList& list,
                           int position, std::string_view nodeAddress,
                           const ctlfile::NoteSink& notes = {}, files::SeenContent* seen = nullptr,
                           const ctlfile::KeptSink& kept = {});

// The two steps of every save of the model, on either side of the check that the file did not
// change on disk: the path of the file named at its list position; and the write of the model
// there, the backup guarded against the list (registry::GuardBackup), remembered as what the run
// has seen of it. Throw files::FileError; a file that holds the model's bytes already is left as
// it is (files::SaveResult::Unchanged).
std::string ListedSavePath(const ctlfile::ControlFile& file, const registry::ControlFileList& list);
files::SaveResult WriteControlFileTo(const std::string& path, const ctlfile::ControlFile& file,
                                     const registry::ControlFileList& list,
                                     const files::SaveOptions& options, files::SeenContent& seen);

}  // namespace lumeck::session

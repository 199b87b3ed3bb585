/*
 * Carries a listed control file from disk into the model and back. Loading and saving both find
 * the file through its list position, and both record the bytes in a SeenContent, so that a later
 * save can tell whether the disk has changed since.
 */
#include "session/listed_control_file.h"

#include <optional>

#include "ctlfile/writer.h"
#include "files/name_lookup.h"
#include "files/path_walk.h"
#include "text/fixed_text.h"

namespace lumeck::session {

bool LoadListedControlFile(ctlfile::ControlFile& file, const registry::ControlFileList& list,
                           int position, std::string_view nodeAddress,
                           const ctlfile::NoteSink& notes, files::SeenContent* seen,
                           const ctlfile::KeptSink& kept) {
  file.ListPosition = position;
  file.FileName = std::string(text::TrimRight(list.Name(position)));
  // Looked at once: what is read is what was found, whatever happens to the name meanwhile.
  std::optional<std::string> bytes = files::ReadIfPresent(files::ResolveName(file.FileName));
  // Must come before the read, which would otherwise have its values overwritten by the defaults.
  ctlfile::SetDefaults(file, nodeAddress);
  if (bytes && notes) ctlfile::ReadControlFile(file, *bytes, notes, kept);
  if (bytes && !notes) ctlfile::ReadControlFile(file, *bytes);
  const bool exists = bytes.has_value();
  if (seen != nullptr) seen->Remember(std::move(bytes));
  return exists;
}

std::string ListedSavePath(const ctlfile::ControlFile& file,
                           const registry::ControlFileList& list) {
  // Goes by the name now in that row of the list, not by `file.FileName`, which was set at
  // loading.
  return files::ResolveName(std::string(text::TrimRight(list.Name(file.ListPosition))));
}

files::SaveResult WriteControlFileTo(const std::string& path, const ctlfile::ControlFile& file,
                                     const registry::ControlFileList& list,
                                     const files::SaveOptions& options, files::SeenContent& seen) {
  const std::string bytes = ctlfile::WriteControlFile(file);
  const files::SaveResult result =
      files::ReplaceFile(path, bytes, registry::GuardBackup(list, options));
  // Reached only when the replacement did not throw; after a failure `seen` still describes the
  // earlier content.
  seen.Remember(bytes);
  return result;
}

}  // namespace lumeck::session

#pragma once
// The list of control files kept in TARNO.CUE.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "files/atomic_save.h"
#include "files/file_error.h"
#include "files/seen_content.h"

namespace lumeck::registry {

constexpr int kMaxControlFiles = 10;
constexpr std::size_t kNameWidth = 12;
constexpr const char* kControlFileListName = "tarno.cue";

struct ControlFileList {
  int Count = 0;
  std::array<std::string, kMaxControlFiles> Names;  // 12-character fields, positions 1..10
  ControlFileList() { Names.fill(std::string(kNameWidth, ' ')); }
  // Position 1 to 10.
  std::string& Name(int position) { return Names[position - 1]; }
  const std::string& Name(int position) const { return Names[position - 1]; }
  bool operator==(const ControlFileList&) const = default;
};

// True when `name`, in any case and with blanks around it, names one of the registry's own files
// (tarno.cue or node.cue): saving such a "control file" would write over the registry.
bool IsRegistryFileName(std::string_view name);
// Why `name` can never stand in the list, in the words after "Name N" ("is empty", "is longer
// than 12 characters", ...); empty when it can. Blanks after it do not count.
std::string FaultOfListedName(std::string_view name);

// The position of the listed file that `name` means, for every option and screen; 0 when none.
// Trailing blanks never count (the list pads its names with them), every other character does;
// the name exactly as listed first, else the first listed that matches it in any case.
int ListedPosition(const ControlFileList& list, std::string_view name);

// The name without its trailing blanks (leading blanks stay), preceded by blanks to 12
// characters.
std::string RightAligned(std::string_view name);

// TARNO.CUE as bytes and back (pure). Parse throws files::FileError naming `fileName` for a
// list that cannot be taken as it stands: a count that is not a number or outside 1 to 10, fewer
// names than the count, or a name that is not a plain file name of at most 12 characters or
// that names a registry file.
ControlFileList ParseControlFileList(std::string_view bytes,
                                     const std::string& fileName = kControlFileListName);
std::string FormatControlFileList(const ControlFileList& list);

// Read and write tarno.cue (as found on disk, whatever its case); throw files::FileError. What
// was read or written goes into `seen` when one is given. A save of the bytes on disk already
// writes nothing (files::SaveResult::Unchanged).
ControlFileList LoadControlFileList(files::SeenContent* seen = nullptr);
files::SaveResult SaveControlFileList(const ControlFileList& list,
                                      const files::SaveOptions& options = {},
                                      files::SeenContent* seen = nullptr);
// Every check of that save, nothing written yet (files::PrepareSave).
files::PreparedSave PrepareControlFileListSave(const ControlFileList& list,
                                               const files::SaveOptions& options = {});
// A first run creates tarno.cue and node.cue; nothing is created through a link unasked, so a
// link of either name that leads nowhere throws files::FileError (files::kLeadsNowhere).
void RefuseFirstRunThroughLinks();
// The first run's tarno.cue: the count 1 and the name "tarno.ctl" without padding.
void CreateFirstControlFileList(const files::SaveOptions& options = {},
                                files::SeenContent* seen = nullptr);

constexpr const char* kListedBackup = "It is a listed control file";

// `options` with the guard every registry and control-file save takes: with a backup, the old
// file is never kept over one of the listed control files; the save itself stops with a
// files::FileError naming the backup (kListedBackup) when its NAME~ is such a file (the same file,
// through links or not) or, with no file there yet, has a listed name in any case.
files::SaveOptions GuardBackup(const ControlFileList& list, files::SaveOptions options);

}  // namespace lumeck::registry

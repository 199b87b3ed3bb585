#include "app/edit_mode.h"

#include "app/quiet_registry.h"
#include "app/write_lock.h"
#include "ctlfile/reader.h"
#include "ctlfile/save_losses.h"
#include "ctlfile/writer.h"
#include "edits/keyword_edits.h"
#include "files/file_error.h"
#include "files/seen_content.h"
#include "files/text_file.h"
#include "registry/control_file_list.h"
#include "registry/node_address.h"
#include "screens/editors/keyword_menu.h"
#include "text/fixed_text.h"

namespace lumeck::app {

namespace {

Outcome Refusal(const std::string& word, const std::string& rule) {
  return {2, "", "lumeck: " + word + ": " + rule + "\n"};
}

Outcome Get(const ctlfile::ControlFile& file, const std::string& keyword) {
  const ctlfile::KeywordFamily* family = ctlfile::FamilyNamed(keyword);
  Outcome outcome;
  if (family == nullptr) return outcome;  // refused with the command line
  const std::vector<std::string> values = edits::ValuesOf(file, *family);
  if (values.empty()) outcome.Status = 1;
  for (const std::string& value : values) outcome.Out += value + "\n";
  return outcome;
}

// What the save of the file as read would lose, as --check tells it; empty when nothing.
std::string Losses(const ctlfile::ControlFile& asRead, const ctlfile::ReadReport& report) {
  std::string out;
  const std::string name = files::ResolveName(asRead.FileName);
  for (const ctlfile::SaveLoss& loss : ctlfile::SaveLosses(asRead, report))
    out += name + ":" + std::to_string(loss.Line) + ": " + loss.What + "\n";
  if (!out.empty())
    out += "lumeck: " + name + ": the save would lose the lines above; nothing written" +
           " (--allow-losses saves all the same)\n";
  return out;
}

// Where no one can be asked, a file changed on disk since the run read it is left as it is.
std::optional<Outcome> ChangedOnDisk(const std::string& path, const files::SeenContent& seen) {
  if (!seen.ChangedOnDisk(path)) return std::nullopt;
  return Outcome{1, "",
                 "lumeck: " + path + ": changed on disk since it was read; nothing written\n"};
}

}  // namespace

Outcome EditWithoutTerminal(const Options& options) {
  std::optional<files::DirectoryLock> lock;
  if (!options.Get && !options.DryRun)
    if (std::optional<Outcome> busy = TakeWriteLock(lock)) return *busy;

  RegistryFiles registry;
  if (std::optional<Outcome> failed = ReadRegistry(registry)) return *failed;
  const int position = ListedPosition(registry.ControlFiles, *options.Edit);
  if (position == 0) return Outcome{2, "", "lumeck: " + *options.Edit + ": not in TARNO.CUE\n"};
  ctlfile::ControlFile file;
  ctlfile::ReadReport report;
  files::SeenContent seen;
  try {
    editors::LoadListedControlFile(file, registry.ControlFiles, position, registry.NodeAddress,
                                   &report, &seen);
  } catch (const files::FileError& error) {
    return Outcome{2, "", FileFailure(error)};
  }
  if (options.Get) return Get(file, *options.Get);

  const ctlfile::ControlFile asRead = file;
  std::string nodeAddress = registry.NodeAddress;
  for (const EditRequest& request : options.Edits) {
    const std::string rule = ApplyEditRequest(file, nodeAddress, request);
    if (!rule.empty()) return Refusal(request.Word, rule);
  }
  if (!options.AllowLosses)
    if (const std::string losses = Losses(asRead, report); !losses.empty())
      return Outcome{1, "", losses};
  if (options.DryRun) return Outcome{0, ctlfile::WriteControlFile(file), ""};
  // Saved as " Save control file " saves it.
  try {
    const files::SaveOptions saves{.Backup = options.Backup};
    const std::string path = editors::ListedSavePath(file, registry.ControlFiles, saves);
    if (std::optional<Outcome> changed = ChangedOnDisk(path, seen)) return *changed;
    editors::WriteControlFileTo(path, file, saves, seen);
  } catch (const files::FileError& error) {
    return Outcome{1, "", FileFailure(error)};
  }
  return Outcome{};
}

Outcome EditRegistryWithoutTerminal(const Options& options) {
  RegistryFiles registry;
  if (options.List) {
    if (std::optional<Outcome> failed = ReadRegistry(registry)) return *failed;
    Outcome outcome;
    for (int position = 1; position <= registry.ControlFiles.Count; ++position)
      outcome.Out += std::string(text::TrimRight(registry.ControlFiles.Name(position))) + "\n";
    return outcome;
  }

  std::optional<files::DirectoryLock> lock;
  if (std::optional<Outcome> busy = TakeWriteLock(lock)) return *busy;
  if (std::optional<Outcome> failed = ReadRegistry(registry)) return *failed;
  registry::ControlFileList list = registry.ControlFiles;
  for (const FileRequest& request : options.FileEdits) {
    const std::string rule = ApplyFileRequest(list, request);
    if (!rule.empty()) return Refusal(request.Word, rule);
  }
  const files::SaveOptions saves{.Backup = options.Backup};
  // Saved as "Save changes?" and the setup's Save save them.
  try {
    if (!(list == registry.ControlFiles)) {
      const std::string path = files::ResolveName(registry::kControlFileListName);
      registry::GuardBackup(path, list, saves);
      if (std::optional<Outcome> changed = ChangedOnDisk(path, registry.SeenControlFileList))
        return *changed;
      registry::SaveControlFileList(list, saves, &registry.SeenControlFileList);
    }
    if (options.SetNode) {
      const std::string path = files::ResolveName(registry::kNodeAddressName);
      registry::GuardBackup(path, list, saves);
      if (std::optional<Outcome> changed = ChangedOnDisk(path, registry.SeenNodeAddress))
        return *changed;
      std::string rule;
      registry::SaveNodeAddress(NodeAddressFrom(*options.SetNode, rule), saves,
                                &registry.SeenNodeAddress);
    }
  } catch (const files::FileError& error) {
    return Outcome{1, "", FileFailure(error)};
  }
  return Outcome{};
}

}  // namespace lumeck::app

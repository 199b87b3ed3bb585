#include "app/edit_mode.h"

#include <optional>
#include <vector>

#include "app/exit_status.h"
#include "app/quiet_registry.h"
#include "app/write_lock.h"
#include "ctlfile/keywords.h"
#include "ctlfile/reader.h"
#include "ctlfile/save_losses.h"
#include "ctlfile/writer.h"
#include "edits/keyword_edits.h"
#include "edits/value_rules.h"
#include "files/atomic_save.h"
#include "files/file_error.h"
#include "files/name_lookup.h"
#include "files/seen_content.h"
#include "files/sweep.h"
#include "registry/control_file_list.h"
#include "registry/node_address.h"
#include "session/listed_control_file.h"
#include "text/fixed_text.h"
#include "text/printable.h"

namespace lumeck::app {

namespace {

// Status 2, with the option and its argument at the head of the message: "lumeck: --delete-file
// notes.ctl: no listed control file has that name".
Outcome Refusal(const std::string& word, const std::string& rule) {
  return {kExitUsage, "", "lumeck: " + text::Printable(word) + ": " + rule + "\n"};
}

// A value or a name on standard output, a line each (a terminal shows them printably: main's
// standard output does that for every run).
std::string OutputLine(std::string_view bytes) { return std::string(bytes) + "\n"; }

// A known keyword without a value gives status 1 and no text; a list keyword with three entries
// gives three lines.
Outcome Get(const ctlfile::ControlFile& file, const std::string& keyword) {
  const ctlfile::KeywordFamily* family = ctlfile::FamilyNamed(keyword);
  Outcome outcome;
  if (family == nullptr) return outcome;  // refused with the command line
  const std::vector<std::string> values = edits::ValuesOf(file, *family);
  if (values.empty()) outcome.Status = kExitFailure;
  for (const std::string& value : values) outcome.Out += OutputLine(value);
  return outcome;
}

// What a save would lose, as --check tells it: the first lines and a count of the rest.
constexpr std::size_t kLossesShown = 10;

std::string LossLines(const std::string& name, const ctlfile::SaveLossSummary& losses) {
  std::string text;
  for (const ctlfile::SaveLoss& loss : losses.First) text += ctlfile::LossLine(name, loss);
  if (const int more = losses.More(); more > 0)
    text += "... and " + std::to_string(more) + " more (lumeck --check lists them all)\n";
  return text;
}

// Every defined keyword in the writer's order, KEYWORD=VALUE a line each (a list a line each of
// its lines), as --set and --add take them.
Outcome Values(const ctlfile::ControlFile& file) {
  Outcome outcome;
  for (const ctlfile::KeywordFamily& family : ctlfile::Keywords()) {
    // A hand-written address line may space its addresses wider than an add takes them.
    const bool addresses = family.Shape == ctlfile::Shape::kAddressList;
    for (const std::string& value : edits::ValuesOf(file, family))
      outcome.Out += OutputLine(std::string(family.Name) + "=" +
                                (addresses ? edits::AddressLineToAdd(value) : value));
  }
  return outcome;
}

// Where no one can be asked, a file changed on disk since the run read it is left as it is.
Outcome ChangedOnDisk(const std::string& path) {
  return Outcome{kExitFailure, "",
                 "lumeck: " + text::Printable(path) +
                     ": changed on disk since it was read; nothing written\n"};
}

// How a run saves a file it read as `seen`: with a backup when asked for, never over another
// writer's change, and never keeping a backup over a file of `list`.
files::SaveOptions SaveOptionsOf(const Options& options, const files::SeenContent& seen,
                                 const registry::ControlFileList& list) {
  files::SaveOptions saves;
  saves.Backup = options.Backup;
  saves.Unchanged = &seen;
  return registry::GuardBackup(list, std::move(saves));
}

}  // namespace

Outcome EditWithoutTerminal(const Options& options) {
  std::optional<files::DirectoryLock> lock;
  const bool looks = options.Get || options.Values;  // a run that only prints
  if (!looks && !options.DryRun)
    if (std::optional<Outcome> busy = TakeWriteLock(lock)) return *busy;

  RegistryFiles registry;
  if (std::optional<Outcome> failed = ReadRegistry(registry)) return *failed;
  const int position = registry::ListedPosition(registry.ControlFiles, *options.Edit);
  if (position == 0)
    return Outcome{kExitUsage, "",
                   "lumeck: " + text::Printable(*options.Edit) + ": not in TARNO.CUE\n"};

  // What a save of the file as read would lose, as --check tells it; a run that only looks
  // saves nothing and is told nothing.
  ctlfile::ControlFile file;
  files::SeenContent seen;
  ctlfile::SaveLossSummary losses(kLossesShown);
  std::string shown;
  const ctlfile::NoteSink note =
      ctlfile::LossesOf(file, [&losses](ctlfile::SaveLoss loss) { losses.Add(std::move(loss)); });
  std::string shownOnDisk;  // the name as on disk, for the line that tells what the run did
  try {
    shownOnDisk =
        files::ResolveName(std::string(text::TrimRight(registry.ControlFiles.Name(position))));
    shown = text::Printable(shownOnDisk);
    session::LoadListedControlFile(file, registry.ControlFiles, position, registry.NodeAddress,
                                   looks ? ctlfile::NoteSink() : note, &seen);
  } catch (const files::FileError& error) {
    return Outcome{kExitUsage, "", FileFailure(error)};
  }
  if (options.Get) return Get(file, *options.Get);
  if (options.Values) return Values(file);

  const std::string asRead = ctlfile::WriteControlFile(file);
  std::string nodeAddress = registry.NodeAddress;
  for (const EditRequest& request : options.Edits) {
    const std::string rule = ApplyEditRequest(file, nodeAddress, request);
    if (!rule.empty()) return Refusal(request.Word, rule);
  }
  // Edits that leave the file as it stands need no save: nothing is written, and nothing lost.
  if (ctlfile::WriteControlFile(file) == asRead) {
    if (options.DryRun) return Outcome{kExitSuccess, seen.Remembered().value_or(""), ""};
    return Outcome{kExitSuccess, OutputLine("unchanged " + shownOnDisk), ""};
  }
  if (!losses.Empty() && !options.AllowLosses)
    return Outcome{kExitFailure, "",
                   LossLines(shown, losses) + "lumeck: " + shown +
                       ": the save would lose the lines above; nothing written" +
                       " (--allow-losses saves all the same)\n"};
  // Allowed, the losses are still told as the save goes on: a line is never dropped unsaid.
  const std::string told = LossLines(shown, losses);
  if (options.DryRun) return Outcome{kExitSuccess, ctlfile::WriteControlFile(file), told};
  // Saved as " Save control file " saves it; a file that holds those bytes already is left as
  // it is.
  std::string path;
  files::SaveResult result = files::SaveResult::Unchanged;
  try {
    path = session::ListedSavePath(file, registry.ControlFiles);
    // Under the lock, as a session's start clears them: what saves of this file cut short left.
    files::RemoveStaleTemporariesWhereSaved(path);
    result = session::WriteControlFileTo(path, file, registry.ControlFiles,
                                         SaveOptionsOf(options, seen, registry.ControlFiles), seen);
  } catch (const files::ChangedSinceRead&) {
    Outcome changed = ChangedOnDisk(path);
    changed.Err = told + changed.Err;
    return changed;
  } catch (const files::FileError& error) {
    return Outcome{kExitFailure, "", told + FileFailure(error)};
  }
  const bool written = result == files::SaveResult::Written;
  return Outcome{kExitSuccess, OutputLine((written ? "saved " : "unchanged ") + shownOnDisk), told};
}

Outcome EditRegistryWithoutTerminal(const Options& options) {
  RegistryFiles registry;
  if (options.GetNode) {
    if (std::optional<Outcome> failed = ReadRegistry(registry)) return *failed;
    if (text::IsAllBlanks(registry.NodeAddress)) return Outcome{kExitFailure, "", ""};
    const registry::NodeHalves halves = registry::SplitNodeAddress(registry.NodeAddress);
    return Outcome{
        kExitSuccess,
        OutputLine(text::TrimRight(registry::JoinNodeAddress(halves.NetPart, halves.NodePart))),
        ""};
  }
  if (options.List) {
    if (std::optional<Outcome> failed = ReadRegistry(registry)) return *failed;
    Outcome outcome;
    for (int position = 1; position <= registry.ControlFiles.Count; ++position)
      outcome.Out += OutputLine(text::TrimRight(registry.ControlFiles.Name(position)));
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
  std::string nodeAddress;
  if (options.SetNode) {
    std::string rule;
    nodeAddress = NodeAddressFrom(*options.SetNode, rule);
  }
  // Saved as "Save changes?" and the setup's Save save them; what the edits left as it was needs
  // no save. Both files are checked in full before either is written, so that what stops one
  // save writes neither. Each file asked for gets a line on standard output: saved or unchanged.
  struct Pending {
    std::string Name;  // as on disk
    std::optional<files::PreparedSave> Save;
    files::SeenContent* Seen;
  };
  std::vector<Pending> pending;
  std::string path;
  try {
    if (!options.FileEdits.empty()) {
      path = files::ResolveName(registry::kControlFileListName);
      pending.push_back({path, std::nullopt, &registry.SeenControlFileList});
      if (!(list == registry.ControlFiles)) {
        files::RemoveStaleTemporariesWhereSaved(path);
        pending.back().Save = registry::PrepareControlFileListSave(
            list, SaveOptionsOf(options, registry.SeenControlFileList, list));
      }
    }
    if (options.SetNode) {
      path = files::ResolveName(registry::kNodeAddressName);
      pending.push_back({path, std::nullopt, &registry.SeenNodeAddress});
      if (nodeAddress != registry.NodeAddress) {
        files::RemoveStaleTemporariesWhereSaved(path);
        pending.back().Save = registry::PrepareNodeAddressSave(
            nodeAddress, SaveOptionsOf(options, registry.SeenNodeAddress, list));
      }
    }
  } catch (const files::ChangedSinceRead&) {
    return ChangedOnDisk(path);
  } catch (const files::FileError& error) {
    return Outcome{kExitFailure, "", FileFailure(error)};
  }
  Outcome outcome;
  const Pending* saved = nullptr;
  for (Pending& next : pending) {
    files::SaveResult result = files::SaveResult::Unchanged;
    if (next.Save) {
      try {
        result = next.Save->Commit();
      } catch (const files::FileError& error) {
        std::string message = FileFailure(error);
        // What went through before is not undone: the operator is told which file holds the
        // change.
        if (saved != nullptr)
          message += "lumeck: " + text::Printable(saved->Name) + " was saved all the same; " +
                     text::Printable(next.Name) + " is as it was\n";
        return Outcome{kExitFailure, outcome.Out, message};
      }
      next.Seen->Remember(next.Save->Bytes());
    }
    const bool written = result == files::SaveResult::Written;
    outcome.Out += OutputLine((written ? "saved " : "unchanged ") + next.Name);
    if (written) saved = &next;
  }
  return outcome;
}

}  // namespace lumeck::app

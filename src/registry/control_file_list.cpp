/*
 * Turns the list of control files into a ControlFileList and back, and reads and writes it on
 * disk. Loading resolves the file's name, reads a bounded head and parses it: the count line
 * first, then that many names, each checked before it is stored as a padded field. Saving formats
 * the list and replaces the file. Parsing and formatting touch no file; the load and save calls
 * wrap them and, when given a `seen`, record the bytes there once the work has succeeded.
 */
#include "registry/control_file_list.h"

#include "files/atomic_save.h"
#include "files/dos_lines.h"
#include "files/file_error.h"
#include "files/name_lookup.h"
#include "files/path_walk.h"
#include "files/plain_name.h"
#include "registry/node_address.h"
#include "text/fixed_text.h"

namespace lumeck::registry {

namespace {

constexpr const char* kFirstControlFile = "tarno.ctl";

// Empty text is refused here, so a blank count line is reported as not a number and never reaches
// std::stoi. A sign is no digit either: "-1" fails the same way.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The count line: digits with blanks around them, 1 to 10.
int ParseCount(std::string_view line, const std::string& fileName) {
  std::string_view digits = text::Trim(line);
  if (!AllDigits(digits)) throw files::FileError(fileName, "Count of names is not a number");
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  // Leading zeros are gone by now, so " 010 " counts as 10. The length is tested first because
  // std::stoi would throw std::out_of_range, not a FileError, on a long run of digits.
  if (digits.size() > 2 || std::stoi(std::string(digits)) > kMaxControlFiles)
    throw files::FileError(fileName, "Count of names is above 10");
  const int count = std::stoi(std::string(digits));
  // Only zero gets this far: "000" is stripped to "0", which passes the upper limit.
  if (count < 1) throw files::FileError(fileName, "Count of names is below 1");
  return count;
}

// A listed name is opened as a file of the current directory, so it must be one, and a longer
// name would silently open a different file once cut to the field.
std::string ParseName(std::string_view line, int position, const std::string& fileName) {
  if (const std::string fault = FaultOfListedName(line); !fault.empty())
    throw files::FileError(fileName, "Name " + std::to_string(position) + " " + fault);
  // The check above ignored trailing blanks, so they go before the fit: a short name followed by
  // twenty blanks is accepted and still fills exactly one field.
  return text::Fit(text::TrimRight(line), kNameWidth);
}

}  // namespace

std::string FaultOfListedName(std::string_view name) {
  name = text::TrimRight(name);
  if (name.empty()) return "is empty";
  if (name.size() > kNameWidth) return "is longer than 12 characters";
  if (!files::IsPlainName(name)) return "is not a plain file name";
  if (IsRegistryFileName(name)) return "is a registry file, not a control file";
  return "";
}

bool IsRegistryFileName(std::string_view name) {
  const std::string bare = text::UpperAscii(text::Trim(name));
  return bare == text::UpperAscii(kControlFileListName) ||
         bare == text::UpperAscii(kNodeAddressName);
}

int ListedPosition(const ControlFileList& list, std::string_view name) {
  const std::string_view wanted = text::TrimRight(name);
  // Two passes over the whole list, so an exact match further down wins over an earlier one in
  // another case. With "Tarno.ctl" at 1 and "TARNO.CTL" at 2, "TARNO.CTL" gives 2 and "tarno.ctl"
  // gives 1.
  for (bool anyCase : {false, true}) {
    for (int position = 1; position <= list.Count; ++position) {
      const std::string_view listed = text::TrimRight(list.Name(position));
      if (anyCase ? text::SameIgnoringCase(listed, wanted) : listed == wanted) return position;
    }
  }
  return 0;
}

std::string RightAligned(std::string_view name) {
  const std::string_view core = text::TrimRight(name);
  // Keeps the unsigned subtraction below from wrapping on a name longer than the field; such a
  // name comes back uncut.
  if (core.size() >= kNameWidth) return std::string(core);
  return std::string(kNameWidth - core.size(), ' ') + std::string(core);
}

ControlFileList ParseControlFileList(std::string_view bytes, const std::string& fileName) {
  files::LineCursor lines(bytes);
  std::string_view line;
  if (!lines.Next(line)) throw files::FileError(fileName, "Input past end of file");
  ControlFileList list;
  list.Count = ParseCount(line, fileName);
  for (int i = 1; i <= list.Count; ++i) {
    // Fails at the first missing name, so i - 1 is the number already read: a count of 3 over two
    // names reports 2. Lines past the count are not looked at.
    if (!lines.Next(line))
      throw files::FileError(fileName, "Count of names is " + std::to_string(list.Count) +
                                           " but the file holds " + std::to_string(i - 1));
    list.Name(i) = ParseName(line, i, fileName);
  }
  return list;
}

std::string FormatControlFileList(const ControlFileList& list) {
  std::vector<std::string> lines = {" " + std::to_string(list.Count) + " "};
  for (int i = 1; i <= list.Count; ++i) lines.push_back(text::Fit(list.Name(i), kNameWidth));
  return files::JoinLines(lines);
}

ControlFileList LoadControlFileList(files::SeenContent* seen) {
  const std::string path = files::ResolveName(kControlFileListName);
  // The count line and the most names it can count: nothing after them means anything.
  files::FileHead head = files::ReadFileHead(path, 1 + kMaxControlFiles);
  // Parsed before the bytes are moved into `seen`: the list holds its own copies of the names, and
  // a list that fails to parse leaves `seen` as it was.
  ControlFileList list = ParseControlFileList(head.Bytes, path);
  if (seen != nullptr) seen->RememberHead(std::move(head.Bytes), head.Size);
  return list;
}

namespace {

files::SaveResult SaveListBytes(const std::string& bytes, const files::SaveOptions& options,
                                files::SeenContent* seen) {
  const files::SaveResult result =
      files::ReplaceFile(files::ResolveName(kControlFileListName), bytes, options);
  // Reached only when the replace did not throw, so a failed save leaves the earlier record
  // standing.
  if (seen != nullptr) seen->Remember(bytes);
  return result;
}

}  // namespace

void RefuseFirstRunThroughLinks() {
  for (const char* name : {kControlFileListName, kNodeAddressName})
    files::RefuseDanglingLink(files::ResolveName(name));
}

files::SaveResult SaveControlFileList(const ControlFileList& list,
                                      const files::SaveOptions& options, files::SeenContent* seen) {
  return SaveListBytes(FormatControlFileList(list), options, seen);
}

files::PreparedSave PrepareControlFileListSave(const ControlFileList& list,
                                               const files::SaveOptions& options) {
  return files::PrepareSave(files::ResolveName(kControlFileListName), FormatControlFileList(list),
                            options);
}

void CreateFirstControlFileList(const files::SaveOptions& options, files::SeenContent* seen) {
  // Joined directly because FormatControlFileList would pad the name to 12 characters.
  SaveListBytes(files::JoinLines({" 1 ", kFirstControlFile}), options, seen);
}

files::SaveOptions GuardBackup(const ControlFileList& list, files::SaveOptions options) {
  // Names already in the caller's options are dropped, so the guard reflects this list alone; the
  // other options pass through.
  options.SparedFromBackup.clear();
  for (int i = 1; i <= list.Count; ++i)
    options.SparedFromBackup.emplace_back(text::TrimRight(list.Name(i)));
  options.SparedReason = kListedBackup;
  return options;
}

}  // namespace lumeck::registry

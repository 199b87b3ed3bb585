/*
 * Converts a net/node address between padded text, its two halves and the bytes of a one-line
 * file, and reads and writes that file. Splitting, joining, parsing and formatting touch no disk;
 * loading and saving resolve the file name on each call and build on them. A caller's SeenContent
 * records what was read or written.
 */
#include "registry/node_address.h"

#include "files/atomic_save.h"
#include "files/dos_lines.h"
#include "files/file_error.h"
#include "files/name_lookup.h"
#include "files/path_walk.h"
#include "text/fixed_text.h"

namespace lumeck::registry {

namespace {

constexpr const char* kPastEnd = "Input past end of file";

// Padded to the width, but never cut: text beyond the width is kept (trailing blanks aside).
std::string FitAtLeast(std::string_view text, std::size_t width) {
  const std::string_view core = text::TrimRight(text);
  // The width is measured without trailing blanks, so Fit has only blanks to add or drop:
  // "12345/12345" fits in 11, "123456/12345" comes back whole at 12.
  if (core.size() > width) return std::string(core);
  return text::Fit(text, width);
}

}  // namespace

SlashSplit SplitAtSlash(std::string_view address) {
  const std::size_t slash = address.find('/');
  if (slash == std::string_view::npos) return {{}, address, false};
  // Only the first slash splits: "2/30/4" gives "2" and "30/4". Both are views into the caller's
  // text, which must outlive them.
  return {address.substr(0, slash), address.substr(slash + 1), true};
}

NodeHalves SplitNodeAddress(std::string_view address) {
  const SlashSplit split = SplitAtSlash(address);
  return {text::RightJustify(split.Net, kHalfWidth), text::RightJustify(split.Node, kHalfWidth)};
}

std::string JoinNodeAddress(std::string_view netPart, std::string_view nodePart) {
  // Trimming undoes the justification of the halves: "  103" and "  705" join to "103/705" plus
  // four blanks.
  std::string joined(text::Trim(netPart));
  joined += '/';
  joined += text::Trim(nodePart);
  return FitAtLeast(joined, kNodeAddressWidth);
}

std::string ParseNodeAddressFile(std::string_view bytes, const std::string& fileName) {
  files::LineCursor lines(bytes);
  std::string_view first;
  if (!lines.Next(first)) throw files::FileError(fileName, kPastEnd);
  return FitAtLeast(first, kNodeAddressWidth);
}

std::string FormatNodeAddressFile(std::string_view address) {
  return files::JoinLines({FitAtLeast(address, kNodeAddressWidth)});
}

std::string LoadNodeAddress(files::SeenContent* seen) {
  const std::string path = files::ResolveName(kNodeAddressName);
  // The one line the file holds: nothing after it means anything.
  files::FileHead head = files::ReadFileHead(path, 1);
  std::string address = ParseNodeAddressFile(head.Bytes, path);
  // Parsing comes first because the bytes are moved away here; a file without a line throws before
  // `seen` is touched.
  if (seen != nullptr) seen->RememberHead(std::move(head.Bytes), head.Size);
  return address;
}

files::SaveResult SaveNodeAddress(std::string_view address, const files::SaveOptions& options,
                                  files::SeenContent* seen) {
  const std::string bytes = FormatNodeAddressFile(address);
  const files::SaveResult result =
      files::ReplaceFile(files::ResolveName(kNodeAddressName), bytes, options);
  // Not reached when ReplaceFile throws, so a failed save leaves `seen` as it was.
  if (seen != nullptr) seen->Remember(bytes);
  return result;
}

files::PreparedSave PrepareNodeAddressSave(std::string_view address,
                                           const files::SaveOptions& options) {
  return files::PrepareSave(files::ResolveName(kNodeAddressName), FormatNodeAddressFile(address),
                            options);
}

std::string FirstRunNodeAddress(files::SeenContent* seen) {
  const std::string path = files::ResolveName(kNodeAddressName);
  const std::optional<files::FileHead> head = files::ReadHeadIfPresent(path, 1);
  if (seen != nullptr) {
    if (head)
      seen->RememberHead(head->Bytes, head->Size);
    else
      seen->Remember(std::nullopt);
  }
  std::string_view first;
  // Trying for a line first keeps the parser from throwing on a file that holds none.
  if (head && files::LineCursor(head->Bytes).Next(first))
    return ParseNodeAddressFile(head->Bytes, path);
  return std::string(kNodeAddressWidth, ' ');  // missing, or holding no line
}

}  // namespace lumeck::registry

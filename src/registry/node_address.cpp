#include "registry/node_address.h"

#include "app/app.h"
#include "files/fixed_text.h"
#include "files/text_file.h"

namespace lumeck::registry {

namespace {

constexpr const char* kPastEnd = "Input past end of file";

// Padded to the width, but never cut: text beyond the width is kept (trailing blanks aside).
std::string FitAtLeast(std::string_view text, std::size_t width) {
  const std::string_view core = files::TrimRight(text);
  if (core.size() > width) return std::string(core);
  return files::Fit(text, width);
}

}  // namespace

NodeHalves SplitNodeAddress(std::string_view address) {
  std::string_view net;
  std::string_view rest = address;
  if (const std::size_t slash = address.find('/'); slash != std::string_view::npos) {
    net = address.substr(0, slash);
    rest = address.substr(slash + 1);
  }
  return {files::RightJustify(net, kHalfWidth), files::RightJustify(rest, kHalfWidth)};
}

std::string JoinNodeAddress(std::string_view netPart, std::string_view nodePart) {
  std::string joined(files::Trim(netPart));
  joined += '/';
  joined += files::Trim(nodePart);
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

void LoadNodeAddress(app::App& app) {
  const std::string path = files::ResolveName(kNodeAddressName);
  app.nodeAddress = ParseNodeAddressFile(files::ReadFileBytes(path), path);
}

void SaveNodeAddress(std::string_view address) {
  files::ReplaceFile(files::ResolveName(kNodeAddressName), FormatNodeAddressFile(address));
}

}  // namespace lumeck::registry

// Placeholder until the registry screens land.
#include "app/app.h"
#include "files/fixed_text.h"
#include "files/text_file.h"
#include "registry/control_file_list.h"
#include "registry/node_address.h"

namespace lumeck::registry {

NodeHalves SplitNodeAddress(std::string_view address) {
  const std::size_t slash = address.find('/');
  // Without a "/" the net is empty, so "1042" gives five blanks as the net and " 1042" as the
  // node.
  const std::string_view net = slash == std::string_view::npos ? "" : address.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? address : address.substr(slash + 1);
  return {files::RightJustify(net, kHalfWidth), files::RightJustify(rest, kHalfWidth)};
}
std::string JoinNodeAddress(std::string_view netPart, std::string_view nodePart) {
  // Trimming takes off the padding that right-justifying put in front: "  502" and "   10" join as
  // "502/10", which then gets five blanks to reach 11. The resize is kept to shorter texts because
  // it would cut a longer one.
  std::string joined = std::string(files::Trim(netPart)) + "/" + std::string(files::Trim(nodePart));
  if (joined.size() < kNodeAddressWidth) joined.resize(kNodeAddressWidth, ' ');
  return joined;
}
std::string ParseNodeAddressFile(std::string_view bytes) {
  auto lines = files::SplitLines(bytes);
  // The test for no lines has to come before lines[0], which does not exist for an empty result.
  return files::Fit(lines.empty() ? "" : lines[0], kNodeAddressWidth);
}
std::string FormatNodeAddressFile(std::string_view address) {
  return files::JoinLines({files::Fit(address, kNodeAddressWidth)});
}
void LoadNodeAddress(app::App& app) {
  // When the read throws, the assignment is never reached and app.nodeAddress keeps its old value.
  app.nodeAddress =
      ParseNodeAddressFile(files::ReadFileBytes(files::ResolveName(kNodeAddressName)));
}
void SaveNodeAddress(std::string_view address) {
  // Path and text are both complete before ReplaceFile is entered.
  files::ReplaceFile(files::ResolveName(kNodeAddressName), FormatNodeAddressFile(address));
}
void NodeAddressSetup(app::App&) {}
std::string RightAligned(std::string_view name) { return files::RightJustify(name, kNameWidth); }
ControlFileList ParseControlFileList(std::string_view) { return {}; }
std::string FormatControlFileList(const ControlFileList&) { return {}; }
void LoadControlFileList(app::App&) {}
void SaveControlFileList(const ControlFileList&) {}
void CreateFirstControlFileList() {
  // Does not look for an existing list first: the file under that name is replaced by these two
  // lines.
  files::ReplaceFile(files::ResolveName(kControlFileListName),
                     files::JoinLines({" 1 ", "tarno.ctl"}));
}
void ShowControlFileList(app::App&, std::string_view, int) {}
int PickControlFile(app::App&, std::string_view, int) { return 0; }
void AddScreen(app::App&) {}
void DeleteScreen(app::App&) {}

}  // namespace lumeck::registry

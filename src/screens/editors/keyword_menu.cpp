#include "screens/editors/keyword_menu.h"

#include <iterator>

#include "ctlfile/control_file.h"
#include "kit/frame.h"
#include "screens/editors/dialogs.h"
#include "text/fixed_text.h"

namespace lumeck::editors {

namespace {

using ctlfile::Keyword;

template <Keyword path>
void EditPathOf(kit::App& app) {
  EditPath(app, ctlfile::PathKeywordOf(path));
}

// The keyword families in menu order, each with the dialog its item opens.
struct Item {
  const char* Label;
  ctlfile::Keyword Keyword;
  void (*Dialog)(kit::App&);
};

constexpr Item kItems[] = {
    {" Node              - ", Keyword::kNode, NodeEditor},
    {" AKAs              - ", Keyword::kAka, AkaEditor},
    {" Pointnet          - ", Keyword::kPointnet, PointnetEditor},
    {" Packers           - ", Keyword::kPackers, PackersEditor},
    {" DupPath           - ", Keyword::kDupPath, EditPathOf<Keyword::kDupPath>},
    {" MailPath          - ", Keyword::kMailPath, EditPathOf<Keyword::kMailPath>},
    {" FilesPath         - ", Keyword::kFilesPath, EditPathOf<Keyword::kFilesPath>},
    {" OutboundPath      - ", Keyword::kOutboundPath, EditPathOf<Keyword::kOutboundPath>},
    {" ArchivePath       - ", Keyword::kArchivePath, EditPathOf<Keyword::kArchivePath>},
    {" QuickbbsPath      - ", Keyword::kQuickBbsPath, EditPathOf<Keyword::kQuickBbsPath>},
};
constexpr int kItemCount = static_cast<int>(std::size(kItems));

// The text after the keyword's first `skip` characters, leading blanks removed, padded to
// `width`. A longer address is kept whole so that nothing the file holds is lost here.
std::string AddressAfter(const std::string& line, std::size_t skip, std::size_t width) {
  const std::string_view rest = line.size() > skip ? std::string_view(line).substr(skip) : "";
  const std::string_view address = text::TrimLeft(rest);
  return text::Fit(address, std::max(width, text::TrimRight(address).size()));
}

// The node address and the AKA working list follow the lines of the file being edited.
void RefreshWorkingValues(kit::App& app) {
  ctlfile::ControlFile& file = app.ControlFile;
  if (ctlfile::IsDefined(file, Keyword::kNode))
    app.NodeAddress = AddressAfter(file.NodeLine, 4, registry::kNodeAddressWidth);
  for (int i = 0; i < file.AkaCount; ++i)
    file.AkaAddresses[i] = ctlfile::AkaAddressOf(file.AkaLines[i]);
}

}  // namespace

std::vector<std::string> KeywordMenuItems(kit::App& app) {
  RefreshWorkingValues(app);
  const ctlfile::ControlFile& file = app.ControlFile;
  std::vector<std::string> items;
  for (const Item& item : kItems)
    items.push_back(std::string(item.Label) +
                    (ctlfile::IsDefined(file, item.Keyword) ? kDefinedYes : kDefinedNo));
  items.emplace_back(kSaveItem);
  return items;
}

int KeywordMenu(kit::App& app) {
  tui::Screen& screen = app.screen();
  screen.Clear();
  kit::ScreenBackground(screen);
  const std::vector<std::string> items = KeywordMenuItems(app);
  kit::FramedBox(app, 1, 10, 3, 22);
  screen.MoveCursor(2, 12);
  screen.WriteLine(app.ControlFile.FileName);
  screen.SetTextAttribute(15);
  kit::FramedBox(app, 4, 1, 6, 31);
  screen.MoveCursor(5, 2);
  screen.WriteLine(kKeywordHeader);
  kit::FramedBox(app, 7, 1, 19, 31);
  return kit::StandardMenu(app, items, 7, 1);
}

void KeywordMenuLoop(kit::App& app) {
  // Leaving without saving drops the edits: the model goes back to the file as opened, and so
  // does the node address, which a new file takes as its default.
  const ctlfile::ControlFile asOpened = app.ControlFile;
  for (;;) {
    const int choice = KeywordMenu(app);
    if (choice <= kItemCount) {
      kItems[choice - 1].Dialog(app);
      continue;
    }
    // The item after the keywords.
    switch (SaveControlFile(app)) {
      case SaveOutcome::kSaved:
        return;
      case SaveOutcome::kLeave:
        app.ControlFile = asOpened;
        RefreshWorkingValues(app);
        return;
      case SaveOutcome::kBack:
        break;
    }
  }
}

}  // namespace lumeck::editors

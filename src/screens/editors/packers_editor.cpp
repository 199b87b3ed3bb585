#include "screens/editors/packers_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ctlfile/keywords.h"
#include "ctlfile/reader.h"
#include "edits/keyword_edits.h"
#include "kit/frame.h"
#include "screens/editors/dialog_menus.h"
#include "screens/editors/dialogs.h"

namespace lumeck::editors {

namespace {

constexpr const ctlfile::KeywordFamily& kFamily = ctlfile::FamilyOf(ctlfile::Keyword::kPackers);
constexpr const char* kPreviousPage = "        Previous page       ";
constexpr const char* kNextPage = "          Next page         ";
constexpr const char* kDeleteQuestion = " Delete this? ";
constexpr int kListColumn = 26;

constexpr int kPreviousItem = 1;
constexpr int kNextItem = 17;

const std::string& Entry(const kit::App& app, int entry) {
  return app.ControlFile.PackerLines[entry - 1];
}

// The paging rows and the fifteen lines of the current page; the list box is drawn apart.
void WriteListPage(kit::App& app) {
  kit::WriteAt(app, 5, kListColumn, kPreviousPage, true);
  kit::WriteAt(app, 21, kListColumn, kNextPage, true);
  for (int i = 1; i <= kPackersPerPage; ++i)
    kit::WriteAt(app, 5 + i, kListColumn, Entry(app, kPackersPerPage * app.PackerPage + i), true);
}

void DrawList(kit::App& app) {
  kit::FramedBox(app, 4, 24, 22, 55);
  WriteListPage(app);
}

// Lets the operator page through the lines and choose a row; returns the chosen item (2 to 16)
// and sets `entryNumber` to the entry of that row.
int PickPackerLine(kit::App& app, int& entryNumber) {
  const int count = app.ControlFile.PackerCount;
  for (;;) {
    std::vector<std::string> items;
    items.push_back(" " + std::string(kPreviousPage) + " ");
    for (int i = 1; i <= kPackersPerPage; ++i)
      items.push_back(" " + Entry(app, kPackersPerPage * app.PackerPage + i) + " ");
    items.push_back(" " + std::string(kNextPage) + " ");

    int choice;
    do {
      choice = kit::StandardMenu(app, items, 4, 24);
    } while ((choice == kPreviousItem || choice == kNextItem) && count <= kPackersPerPage);

    const int last = LastPackerPage(count);
    if (choice == kPreviousItem) {
      app.PackerPage = app.PackerPage == 0 ? last : app.PackerPage - 1;
    } else if (choice == kNextItem) {
      app.PackerPage = app.PackerPage >= last ? 0 : app.PackerPage + 1;
    } else {
      entryNumber = kPackersPerPage * app.PackerPage + choice - 1;
      return choice;
    }
  }
}

// The field starts empty and is left only with a line typed. A line that would end the block
// when the file is read again (and lose every line after it) is refused like a blank one.
void TypeLine(kit::App& app, int entryNumber, int row) {
  edits::StorePacker(app.ControlFile, entryNumber,
                     kit::TypeUntilFilled(app, edits::PackerLineRule(), row, kListColumn,
                                          edits::RefusedPackerLine));
}

void DeleteConfirmation(kit::App& app, int entryNumber) {
  kit::FramedBox(app, 14, 1, 16, 16);
  kit::WriteAt(app, 15, 2, kDeleteQuestion, true);
  kit::FramedBox(app, 17, 5, 20, 11);
  if (kit::StandardMenu(app, kit::NoYesItems(), 17, 5) != kit::kYes) return;
  edits::DeletePacker(app.ControlFile, entryNumber);
}

}  // namespace

int PackerPageOf(int entry) { return (entry + kPackersPerPage - 1) / kPackersPerPage - 1; }

int LastPackerPage(int count) { return count <= 0 ? 0 : PackerPageOf(count); }

int FitPackerPage(int page, int count) { return std::clamp(page, 0, LastPackerPage(count)); }

void PackersEditor(kit::App& app) {
  ctlfile::ControlFile& file = app.ControlFile;
  RunListDialog(
      app, {.Title = kFamily.Title,
            .HelpNumber = ctlfile::MenuNumber(kFamily.Keyword),
            .CanAdd = [&] { return edits::CanAddPacker(file); },
            .Count = [&] { return file.PackerCount; },
            // After a delete, or with another file open, the page may lie beyond the lines in use.
            .Prepare = [&] { app.PackerPage = FitPackerPage(app.PackerPage, file.PackerCount); },
            .DrawList = [&] { DrawList(app); },
            .Add =
                [&] {
                  if (file.PackerCount == 0) {
                    app.PackerPage = 0;
                    DrawList(app);
                    file.PackerCount = 1;
                    TypeLine(app, 1, 6);
                  } else {
                    const int entryNumber = ++file.PackerCount;
                    app.PackerPage = PackerPageOf(entryNumber);
                    WriteListPage(app);
                    TypeLine(app, entryNumber,
                             5 + (entryNumber - kPackersPerPage * app.PackerPage));
                  }
                  return false;
                },
            .Edit =
                [&] {
                  int entryNumber = 0;
                  const int item = PickPackerLine(app, entryNumber);
                  if (entryNumber <= file.PackerCount) TypeLine(app, entryNumber, 4 + item);
                  return false;
                },
            .Delete =
                [&] {
                  int entryNumber = 0;
                  PickPackerLine(app, entryNumber);
                  if (entryNumber <= file.PackerCount) DeleteConfirmation(app, entryNumber);
                }});
}

}  // namespace lumeck::editors

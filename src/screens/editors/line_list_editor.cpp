// A list of lines typed whole in place (PACKERS), fifteen to a page between two paging rows.
#include "screens/editors/line_list_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ctlfile/keywords.h"
#include "edits/keyword_edits.h"
#include "kit/frame.h"
#include "screens/editors/dialog_menus.h"
#include "screens/editors/dialogs.h"

namespace lumeck::editors {

namespace {

using ctlfile::KeywordFamily;

constexpr const char* kPreviousPage = "        Previous page       ";
constexpr const char* kNextPage = "          Next page         ";
constexpr int kListColumn = 26;

constexpr int kPreviousItem = 1;
constexpr int kNextItem = 17;

// An entry in use or not: the pages show the blank ones too.
const std::string& Entry(kit::App& app, const KeywordFamily& list, int entry) {
  return list.Entries(app.ControlFile)[static_cast<std::size_t>(entry - 1)];
}

// The paging rows and the fifteen lines of the current page; the list box is drawn apart.
void WriteListPage(kit::App& app, const KeywordFamily& list) {
  kit::WriteAt(app, 5, kListColumn, kPreviousPage, true);
  kit::WriteAt(app, 21, kListColumn, kNextPage, true);
  for (int i = 1; i <= kPackersPerPage; ++i)
    kit::WriteAt(app, 5 + i, kListColumn, Entry(app, list, kPackersPerPage * app.PackerPage + i),
                 true);
}

void DrawList(kit::App& app, const KeywordFamily& list) {
  kit::FramedBox(app, 4, 24, 22, 55);
  WriteListPage(app, list);
}

// Lets the operator page through the lines and choose a row; returns the chosen item (2 to 16)
// and sets `entryNumber` to the entry of that row.
int PickLine(kit::App& app, const KeywordFamily& list, int& entryNumber) {
  const int count = app.ControlFile.*list.Count;
  for (;;) {
    std::vector<std::string> items;
    items.push_back(" " + std::string(kPreviousPage) + " ");
    for (int i = 1; i <= kPackersPerPage; ++i)
      items.push_back(" " + Entry(app, list, kPackersPerPage * app.PackerPage + i) + " ");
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
void TypeLine(kit::App& app, const KeywordFamily& list, int entryNumber, int row) {
  const std::string line = kit::TypeUntilFilled(
      app, edits::LineRule(list), row, kListColumn,
      [&list](std::string_view typed) { return edits::RefusedEntry(list, typed); });
  edits::StoreEntry(app.ControlFile, list, entryNumber, line);
}

void DeleteConfirmation(kit::App& app, const KeywordFamily& list, int entryNumber) {
  kit::FramedBox(app, 14, 1, 16, 16);
  kit::WriteAt(app, 15, 2, list.DeleteQuestion, true);
  kit::FramedBox(app, 17, 5, 20, 11);
  if (kit::StandardMenu(app, kit::NoYesItems(), 17, 5) != kit::kYes) return;
  edits::DeleteEntry(app.ControlFile, list, entryNumber);
}

}  // namespace

int PackerPageOf(int entry) { return (entry + kPackersPerPage - 1) / kPackersPerPage - 1; }

int LastPackerPage(int count) { return count <= 0 ? 0 : PackerPageOf(count); }

int FitPackerPage(int page, int count) { return std::clamp(page, 0, LastPackerPage(count)); }

void LineListEditor(kit::App& app, const KeywordFamily& list) {
  ctlfile::ControlFile& file = app.ControlFile;
  const int& count = file.*list.Count;
  RunListDialog(
      app, {.Title = list.Title,
            .HelpNumber = ctlfile::MenuNumber(list.Keyword),
            .CanAdd = [&] { return edits::CanAdd(file, list); },
            .Count = [&] { return count; },
            // After a delete, or with another file open, the page may lie beyond the lines in use.
            .Prepare = [&] { app.PackerPage = FitPackerPage(app.PackerPage, count); },
            .DrawList = [&] { DrawList(app, list); },
            .Add =
                [&] {
                  // The entry is in use from here: the field is left only with a line typed.
                  const bool first = count == 0;
                  const int entryNumber = edits::AddEntry(file, list, "");
                  app.PackerPage = PackerPageOf(entryNumber);
                  if (first) {
                    DrawList(app, list);
                  } else {
                    WriteListPage(app, list);
                  }
                  TypeLine(app, list, entryNumber,
                           5 + (entryNumber - kPackersPerPage * app.PackerPage));
                  return false;
                },
            .Edit =
                [&] {
                  int entryNumber = 0;
                  const int item = PickLine(app, list, entryNumber);
                  if (entryNumber <= count) TypeLine(app, list, entryNumber, 4 + item);
                  return false;
                },
            .Delete =
                [&] {
                  int entryNumber = 0;
                  PickLine(app, list, entryNumber);
                  if (entryNumber <= count) DeleteConfirmation(app, list, entryNumber);
                }});
}

}  // namespace lumeck::editors

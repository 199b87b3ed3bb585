/*
 * Edits the lines of the packers block in a list shown fifteen to a page. PackersEditor loops
 * until the menu is left, fitting the page to the count and redrawing on each round. Edit and
 * delete go through PickPackerLine, which pages and returns an entry number, while add opens the
 * page of the new last entry. Entries count from 1, but app.packerPage, shared by these functions,
 * counts from 0.
 */
#include "editors/packers_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame.h"
#include "editors/dialog_menus.h"
#include "editors/dialogs.h"
#include "help/help_screen.h"

namespace lumeck::editors {

namespace {

constexpr const char* kTitle = "Packers/EndPackers";
constexpr int kHelpNumber = 4;
constexpr const char* kNone = "None";
constexpr const char* kPreviousPage = "        Previous page       ";
constexpr const char* kNextPage = "          Next page         ";
constexpr const char* kDeleteQuestion = " Delete this? ";
constexpr const char* kAllowed =
    "abcdefghijklmnopqrstuvwxyz"
    " 0123456789"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "/";
constexpr int kListColumn = 26;

// Item 1 is Previous, 2 to 16 are the fifteen lines and 17 is Next, so a change of kPackersPerPage
// has to move kNextItem too.
constexpr int kPreviousItem = 1;
constexpr int kNextItem = 17;

const std::string& Entry(const app::App& app, int entry) {
  return app.controlFile.PackerLines[entry - 1];
}

// The paging rows and the fifteen lines of the current page; the list box is drawn apart.
void WriteListPage(app::App& app) {
  app::WriteAt(app, 5, kListColumn, kPreviousPage, true);
  app::WriteAt(app, 21, kListColumn, kNextPage, true);
  // Draws a full page whatever the count, so slots past PackerCount are read too and must be blank
  // to look empty.
  for (int i = 1; i <= kPackersPerPage; ++i)
    app::WriteAt(app, 5 + i, kListColumn, Entry(app, kPackersPerPage * app.packerPage + i), true);
}

void DrawPackersScreen(app::App& app) {
  app::TitleBanner(app.screen(), kTitle);
  app::FramedBox(app, 4, 1, 10, 10);
  if (app.controlFile.PackerCount == 0) {
    app::FramedBox(app, 4, 34, 6, 44);
    app::WriteAt(app, 5, 38, kNone, true);
    return;
  }
  app::FramedBox(app, 4, 24, 22, 55);
  WriteListPage(app);
}

// Lets the operator page through the lines and choose a row; returns the chosen item (2 to 16)
// and sets `entryNumber` to the entry of that row.
int PickPackerLine(app::App& app, int& entryNumber) {
  const int count = app.controlFile.PackerCount;
  for (;;) {
    std::vector<std::string> items;
    items.push_back(" " + std::string(kPreviousPage) + " ");
    for (int i = 1; i <= kPackersPerPage; ++i)
      items.push_back(" " + Entry(app, kPackersPerPage * app.packerPage + i) + " ");
    items.push_back(" " + std::string(kNextPage) + " ");

    int choice;
    do {
      choice = app::StandardMenu(app, items, 4, 24);
    } while ((choice == kPreviousItem || choice == kNextItem) && count <= kPackersPerPage);

    // Paging wraps at both ends: with 40 lines the last page is 2, and Next from there goes to 0.
    const int last = LastPackerPage(count);
    if (choice == kPreviousItem) {
      app.packerPage = app.packerPage == 0 ? last : app.packerPage - 1;
    } else if (choice == kNextItem) {
      app.packerPage = app.packerPage >= last ? 0 : app.packerPage + 1;
    } else {
      // Item 2 on page 1 is entry 15 + 2 - 1 = 16. The row may be an unused one, so callers
      // compare the entry with PackerCount.
      entryNumber = kPackersPerPage * app.packerPage + choice - 1;
      return choice;
    }
  }
}

// The field starts empty and is left only with a line typed.
void TypeLine(app::App& app, int entryNumber, int row) {
  app.controlFile.PackerLines[entryNumber - 1] =
      app::TypeUntilFilled(app, kAllowed, ctlfile::kPackerWidth, row, kListColumn);
}

void DeleteConfirmation(app::App& app, int entryNumber) {
  app::FramedBox(app, 14, 1, 16, 16);
  app::WriteAt(app, 15, 2, kDeleteQuestion, true);
  app::FramedBox(app, 17, 5, 20, 11);
  if (app::StandardMenu(app, app::NoYesItems(), 17, 5) != app::kYes) return;
  ctlfile::ControlFile& file = app.controlFile;
  const std::string blank(ctlfile::kPackerWidth, ' ');
  file.PackerLines[entryNumber - 1] = blank;
  --file.PackerCount;
  for (int j = entryNumber; j <= file.PackerCount; ++j)
    file.PackerLines[j - 1] = file.PackerLines[j];
  // After 2 of 3 is deleted, entry 3 has moved to 2 but its old slot still holds the text, and the
  // page would show it twice.
  file.PackerLines[file.PackerCount] = blank;
}

}  // namespace

// Rounds up, then counts pages from 0: entry 15 gives 29 / 15 - 1 = 0, entry 16 gives 30 / 15 - 1
// = 1.
int PackerPageOf(int entry) { return (entry + kPackersPerPage - 1) / kPackersPerPage - 1; }

// A count of 0 would come out as page -1, below the lower bound FitPackerPage clamps to.
int LastPackerPage(int count) { return count <= 0 ? 0 : PackerPageOf(count); }

int FitPackerPage(int page, int count) { return std::clamp(page, 0, LastPackerPage(count)); }

void PackersEditor(app::App& app) {
  ctlfile::ControlFile& file = app.controlFile;
  for (;;) {
    // After a delete, or with another file open, the page may lie beyond the lines in use.
    app.packerPage = FitPackerPage(app.packerPage, file.PackerCount);
    DrawPackersScreen(app);
    int entryNumber = 0;
    switch (ListMenu(app, file.PackerCount, ctlfile::kMaxPackers)) {
      case kAdd:
        if (file.PackerCount == 0) {
          // The screen still shows the small None box, so the list box is drawn before the first
          // line is typed at row 6.
          app.packerPage = 0;
          app::FramedBox(app, 4, 24, 22, 55);
          WriteListPage(app);
          file.PackerCount = 1;
          TypeLine(app, 1, 6);
        } else {
          entryNumber = ++file.PackerCount;
          // Set before the page is written so that the new slot is on screen: entry 16 goes to
          // page 1, row 5 + 16 - 15 = 6.
          app.packerPage = PackerPageOf(entryNumber);
          WriteListPage(app);
          TypeLine(app, entryNumber, 5 + (entryNumber - kPackersPerPage * app.packerPage));
        }
        break;
      case kEdit: {
        const int item = PickPackerLine(app, entryNumber);
        if (entryNumber <= file.PackerCount) TypeLine(app, entryNumber, 4 + item);
        break;
      }
      case kDelete:
        PickPackerLine(app, entryNumber);
        if (entryNumber <= file.PackerCount) DeleteConfirmation(app, entryNumber);
        break;
      case kHelp:
        help::HelpScreen(app, kTitle, kHelpNumber);
        break;
      default:
        return;
    }
  }
}

}  // namespace lumeck::editors

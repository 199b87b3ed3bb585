/*
 * Draws the list of control files and lets the operator pick an entry or type a new one. The
 * routines share one layout, counted from column `left`: the title in row 2, the frame from row 4
 * and entry i in row i + 4. The Add and Delete screens draw their frame first, run the two-item
 * menu, and then call the name entry or the pick list over the same place. Nothing here changes
 * the list itself; the result goes back to the caller.
 */
#include "screens/registry/registry_screens.h"

// The list panel, the pick list and the name entry; each stands at list column `left`.
#include <string>
#include <vector>

#include "edits/registry_edits.h"
#include "kit/app.h"
#include "kit/frame.h"
#include "registry/control_file_list.h"
#include "tui/box.h"
#include "tui/field_editor.h"
#include "tui/menu_selector.h"

namespace lumeck::registry_screens {

namespace {

constexpr int kLastExit = 8;

// 64 is the code before 'A', so position 1 gives A and 26 gives Z; a higher position would run
// past the letters.
char Letter(int position) { return static_cast<char>(64 + position); }

// "(A) - " and the right-aligned name: 18 characters.
std::string Entry(int position, std::string_view name) {
  return std::string("(") + Letter(position) + ") - " + registry::RightAligned(name);
}

void TitleBox(kit::App& app, std::string_view title, int left) {
  kit::FramedBox(app, 1, left + 5, 3, left + 17);
  app.screen().MoveCursor(2, left + 7);
  app.screen().Write(title);
}

void WriteEntries(kit::App& app, int left) {
  tui::Screen& screen = app.screen();
  for (int i = 1; i <= app.ControlFiles.Count; ++i) {
    screen.MoveCursor(i + 4, left + 2);
    screen.Write(Entry(i, app.ControlFiles.Name(i)));
  }
}

}  // namespace

void ShowControlFileList(kit::App& app, std::string_view title, int left) {
  TitleBox(app, title, left);
  // The bottom edge follows the count: 3 names fill rows 5 to 7 and the frame closes in row 8.
  kit::FramedBox(app, 4, left, app.ControlFiles.Count + 5, left + 21);
  WriteEntries(app, left);
}

int PickControlFile(kit::App& app, std::string_view title, int left) {
  const kit::ColourScheme& c = app.Colours;
  const int n = app.ControlFiles.Count;
  std::vector<std::string> items;
  // The blanks at both ends bring the 18 characters to 20, the inner width of the frame from
  // `left` to `left` + 21.
  for (int i = 1; i <= n; ++i) items.push_back(" " + Entry(i, app.ControlFiles.Name(i)) + " ");
  app.screen().SetTextAttribute(c.emphasis);
  TitleBox(app, title, left);
  app.screen().SetTextAttribute(c.text);
  // The entries are not written here, because the selector is given them as its items.
  kit::FramedBox(app, 4, left, n + 5, left + 21);
  for (;;) {
    const int choice = tui::MenuSelector(app.Console, items,
                                         {.Top = 4,
                                          .Left = left,
                                          .NormalAttribute = c.text,
                                          .LetterAttribute = c.text,
                                          .HighlightAttribute = c.highlight});
    // The check lets 0 through as well, so Esc ends the loop and reaches the caller as "no file
    // picked".
    if (choice >= 0) return choice;  // Left and Right are ignored
  }
}

EnteredName EnterControlFileName(kit::App& app, std::string_view title, int left) {
  const kit::ColourScheme& c = app.Colours;
  tui::Screen& screen = app.screen();
  const int n = app.ControlFiles.Count;
  screen.SetTextAttribute(c.emphasis);
  screen.MoveCursor(2, left + 7);
  screen.Write(title);
  screen.SetTextAttribute(c.text);
  // One row taller than the list panel, to make room for the new name: with 3 names the frame ends
  // in row 9 and row 8 holds "(D) - " and the field.
  kit::FramedBox(app, 4, left, n + 6, left + 21);
  WriteEntries(app, left);
  screen.MoveCursor(n + 5, left + 2);
  screen.Write(std::string("(") + Letter(n + 1) + ") - ");
  const edits::FieldRule rule = edits::ControlFileNameRule();
  // The text starts as blanks over the full field width, so a field ended without typing reaches
  // the caller as all blanks, which AddScreen turns down.
  EnteredName entered{std::string(rule.Width, ' '), 0};
  // The field begins at `left` + 8, just after the six characters of the letter prefix written
  // from `left` + 2.
  entered.ExitKey = tui::FieldEditor(app.Console, entered.Text,
                                     {.Allowed = rule.Allowed,
                                      .Mask = std::string(rule.Width, ' '),
                                      .Row = n + 5,
                                      .Column = left + 8,
                                      .Attribute = c.field,
                                      .LastExit = kLastExit});
  return entered;
}

void DrawListEditScreen(kit::App& app, int left, int panelRight) {
  tui::Screen& screen = app.screen();
  screen.Clear();
  kit::ScreenBackground(screen);
  // Comes after the clearing and the background, which would otherwise wipe the list out.
  ShowControlFileList(app, kListTitle, left);
  tui::BoxDrawer(screen, {.Top = 2,
                          .Left = 2,
                          .Bottom = 5,
                          .Right = panelRight,
                          .Style = 0,
                          .BoxAttribute = app.Colours.text,
                          .ShadowAttribute = app.Colours.pattern});
}

int ListEditMenu(kit::App& app, const std::vector<std::string>& items) {
  const int choice = kit::StandardMenu(app, items, 2, 2);
  // Reads two items whatever the size of `items`, so the caller must pass at least two.
  for (int i = 0; i < 2; ++i) kit::WriteAt(app, 3 + i, 3, items[i]);
  return choice;
}

}  // namespace lumeck::registry_screens

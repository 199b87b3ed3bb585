/*
 * Draws the screens' backgrounds, titles, boxes and text, and runs their fields and menus through
 * the editors of tui. Functions given the App take colours from its scheme, except the menu's
 * plain and letter attributes; those given only a Screen use fixed ones. WriteFieldValue may write
 * past its field, and hands back what it hid for Uncover to restore. TypeOnce takes one pass of
 * the editor as it comes, while TypeUntilFilled and StandardMenu loop until there is an answer
 * they accept.
 */
#include "kit/frame.h"

#include "edits/field_rule.h"
#include "text/fixed_text.h"
#include "tui/box.h"
#include "tui/field_editor.h"
#include "tui/menu_selector.h"

namespace lumeck::kit {

void ScreenBackground(tui::Screen& screen) {
  screen.SetTextAttribute(7);
  screen.Clear();
  const std::string run(tui::Screen::kCols, static_cast<char>(kPatternChar));
  for (int i = 0; i < 26; ++i) screen.Write(run);
  screen.SetTextAttribute(15);
}

// Worked out by hand: this is all the program would need of libm, and loading it costs memory.
int RoundHalfEven(double x) {
  auto down = static_cast<long long>(x);
  // The cast cuts towards zero, so a negative fraction lands one too high: -1.5 gives -1, brought
  // down to -2 here.
  if (static_cast<double>(down) > x) --down;
  const double rest = x - static_cast<double>(down);
  // A tie goes to the even neighbour: 34.5 stays 34, 35.5 becomes 36.
  if (rest > 0.5 || (rest == 0.5 && down % 2 != 0)) ++down;
  return static_cast<int>(down);
}

double TitleColumn(std::string_view title) {
  return (80.0 - static_cast<double>(title.size())) / 2.0;
}

// A title of odd length puts x on a half, but the columns derived from it lie even distances
// apart, so their ties round the same way and the margins stay equal. Eleven characters give x =
// 34.5: frame at 32 and 46, text from 34 to 44.
void TitleBox(tui::Screen& screen, std::string_view title) {
  const double x = TitleColumn(title);
  const int length = static_cast<int>(title.size());
  tui::BoxDrawer(screen, {.Top = 1,
                          .Left = RoundHalfEven(x - 2),
                          .Bottom = 3,
                          .Right = RoundHalfEven(x + length + 1),
                          .Style = tui::kSingleFrame,
                          .BoxAttribute = 15,
                          .ShadowAttribute = 112});
  screen.SetTextAttribute(15);
  screen.MoveCursor(2, RoundHalfEven(x));
  screen.Write(title);
}

void TitleBanner(tui::Screen& screen, std::string_view title) {
  screen.Clear();
  ScreenBackground(screen);
  TitleBox(screen, title);
  screen.LineBreak();
}

void FramedBox(App& app, int top, int left, int bottom, int right) {
  tui::BoxDrawer(app.screen(), {.Top = top,
                                .Left = left,
                                .Bottom = bottom,
                                .Right = right,
                                .Style = tui::kSingleFrame,
                                .BoxAttribute = app.Colours.text,
                                .ShadowAttribute = app.Colours.shadow});
}

void WriteAt(App& app, int row, int column, std::string_view text, bool lineBreak) {
  tui::Screen& screen = app.screen();
  screen.SetTextAttribute(app.Colours.text);
  screen.MoveCursor(row, column);
  screen.Write(text);
  if (lineBreak) screen.LineBreak();
}

Covered WriteFieldValue(App& app, int row, int column, std::string_view value, std::size_t width) {
  Covered covered{row, column + static_cast<int>(width), {}};
  // Read before the write below replaces them. Ten characters in a field of 8 at column 20 save
  // columns 28 and 29; a value that fits saves nothing, and Uncover then changes nothing.
  for (std::size_t i = width; i < value.size(); ++i)
    covered.Cells.push_back(app.screen().At(row, column + static_cast<int>(i)));
  WriteAt(app, row, column, value);
  return covered;
}

void Uncover(App& app, const Covered& covered) {
  for (std::size_t i = 0; i < covered.Cells.size(); ++i)
    app.screen().PutCell(covered.Row, covered.Column + static_cast<int>(i), covered.Cells[i].Ch,
                         covered.Cells[i].Attr);
}

const std::vector<std::string>& NoYesItems() {
  static const std::vector<std::string> items = {" No  ", " Yes "};
  return items;
}

namespace {

// The field editor on `text`, whose blanks are the field's slots; returns the exit key's index.
int EditField(App& app, std::string& text, std::string_view mask, std::string_view allowed, int row,
              int column) {
  return tui::FieldEditor(app.Console, text,
                          {.Allowed = allowed,
                           .Mask = mask,
                           .Row = row,
                           .Column = column,
                           .Attribute = app.Colours.field});
}

}  // namespace

// The exit index is dropped and the text is not checked, so a caller must expect blanks.
std::string TypeOnce(App& app, const edits::FieldRule& rule, int row, int column) {
  const std::string mask(rule.Width, ' ');
  std::string text = mask;
  EditField(app, text, mask, rule.Allowed, row, column);
  return text;
}

std::string TypeUntilFilled(App& app, const edits::FieldRule& rule, int row, int column,
                            const std::function<bool(std::string_view)>& refused) {
  const std::string mask(rule.Width, ' ');
  std::string text = mask;
  for (;;) {
    const int exit = EditField(app, text, mask, rule.Allowed, row, column);
    // The text is not reset between rounds, so a refused entry is there to correct. Exit index 0
    // never ends the loop, and `refused`, which may be empty, is asked only about text that is not
    // all blanks.
    if (exit != 0 && !text::IsAllBlanks(text) && (!refused || !refused(text))) return text;
  }
}

int StandardMenu(App& app, const std::vector<std::string>& items, int top, int left,
                 int escapeChoice) {
  for (;;) {
    const int choice = tui::MenuSelector(app.Console, items,
                                         {.Top = top,
                                          .Left = left,
                                          .NormalAttribute = 15,
                                          .LetterAttribute = 15,
                                          .HighlightAttribute = app.Colours.highlight});
    if (choice > 0) return choice;
    // With an escapeChoice of 0 or less, Escape does not leave: the menu runs again.
    if (choice == tui::kMenuEscape && escapeChoice > 0) return escapeChoice;
  }
}

}  // namespace lumeck::kit

#pragma once
// The frame every screen stands on: background pattern, centred title box, standard menu.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "edits/field_rule.h"
#include "kit/app.h"

namespace lumeck::kit {

constexpr unsigned char kPatternChar = 178;

// Rows 1 to 24 of character 178 in attribute 7, row 25 blank; leaves the text attribute 15.
void ScreenBackground(tui::Screen& screen);

// A real column x taken to the nearest whole number, an exact half to the even neighbour.
int RoundHalfEven(double x);

// The column where a title centred on the 80 columns begins, before rounding.
double TitleColumn(std::string_view title);
// Clears the screen, draws the background and the title centred in a box on rows 1 to 3.
void TitleBanner(tui::Screen& screen, std::string_view title);
// The same title box drawn again over a screen, nothing cleared.
void TitleBox(tui::Screen& screen, std::string_view title);

// A single-line box in the text colours with the usual shadow, as every dialog draws them.
void FramedBox(App& app, int top, int left, int bottom, int right);
// Text at (row, column) in the text colours, with or without a line break after it.
void WriteAt(App& app, int row, int column, std::string_view text, bool lineBreak = false);

// What a value written where a field opens later covers beyond the field's width: a value too
// long for its field (from a hand-edited file) is shown whole, but once the field is open over
// it, nothing of it may show beside the field.
struct Covered {
  int Row = 0;
  int Column = 0;  // the first cell right of the field
  std::vector<tui::Cell> Cells;
};
// WriteAt of `value` at (row, column), where a field of `width` will open; returns what the
// characters beyond the field covered.
Covered WriteFieldValue(App& app, int row, int column, std::string_view value, std::size_t width);
// The cells as they were before the value was written.
void Uncover(App& app, const Covered& covered);

// The items of every delete confirmation, " No  " first.
const std::vector<std::string>& NoYesItems();
constexpr int kYes = 2;

// A blank field of the rule's width and characters at (row, column) in the field colours, typed
// once: whichever key ends it, Esc included, returns the text as typed.
std::string TypeOnce(App& app, const edits::FieldRule& rule, int row, int column);

// A blank field of the rule's width and characters at (row, column) in the field colours, kept
// open until it holds something besides blanks and is left with a key other than Esc; returns
// the text as typed (blanks where the cursor was moved over them, whatever the characters).
// A text that `refused` rejects keeps the field open the same way, silently, with the text as
// typed.
std::string TypeUntilFilled(App& app, const edits::FieldRule& rule, int row, int column,
                            const std::function<bool(std::string_view)>& refused = {});

// The menu call most screens make; repeats until an item is chosen and returns its number.
// With an `escapeChoice`, Esc chooses that item rather than starting the menu again.
int StandardMenu(App& app, const std::vector<std::string>& items, int top, int left,
                 int escapeChoice = 0);

}  // namespace lumeck::kit

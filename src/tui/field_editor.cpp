#include "tui/field_editor.h"

#include <algorithm>
#include <vector>

#include "tui/box.h"
#include "tui/mouse.h"

namespace lumeck::tui {

const std::array<KeyCode, kExitKeyCount>& ExitKeys() {
  static const std::array<KeyCode, kExitKeyCount> keys = [] {
    std::array<KeyCode, kExitKeyCount> k{};
    const KeyCode head[] = {key::kEsc,      key::kEnter, key::kCtrlEnter, key::kTab,
                            key::kShiftTab, key::kUp,    key::kDown,      key::kPgUp,
                            key::kPgDn,     key::kCtrlG, key::kCtrlA};
    std::copy(std::begin(head), std::end(head), k.begin());
    // F1 follows the eleven keys above at index 11, and each group of ten follows the last:
    // Shift+F1 is 21, Ctrl+F1 is 31, Alt+F1 is 41 and Alt+F10 is 50. Callers receive these
    // indices, so the order is part of the interface.
    for (int n = 1; n <= 10; ++n) {
      k[10 + n] = key::F(n);
      k[20 + n] = key::ShiftF(n);
      k[30 + n] = key::CtrlF(n);
      k[40 + n] = key::AltF(n);
    }
    return k;
  }();
  return keys;
}

FieldCursorShapes FieldShapes(DisplayType display) {
  if (display == DisplayType::kFewColours) return {{11, 12}, {9, 12}, {11, 12}};
  return {{6, 7}, {4, 7}, {11, 12}};
}

// For example, 0x1F becomes 0xF1 and, with bit 7 cleared, 0x71.
int FieldAttribute(int attribute) { return SwapAttributeHalves(attribute); }

namespace {

// One editing session. It holds references and views to the caller's console, text, mask and
// allowed set, so these must outlive it.
class Field {
 public:
  Field(Console& console, std::string& text, const FieldOptions& field)
      : console_(console),
        screen_(console.screen()),
        allowed_(field.Allowed),
        text_(text),
        mask_(field.Mask),
        row_(field.Row),
        column_(field.Column),
        fieldAttribute_(FieldAttribute(field.Attribute)),
        shapes_(FieldShapes(console.Display())) {
    const int lastExit = field.LastExit;
    // Zero, negative and too large values all enable the whole table; the default of 8 enables
    // nine keys.
    const int n = (lastExit <= 0 || lastExit > kExitKeyCount - 1) ? kExitKeyCount - 1 : lastExit;
    enabledExits_ = n + 1;
    for (int i = 0; i < static_cast<int>(mask_.size()); ++i)
      if (mask_[i] == ' ') slots_.push_back(i);
    // One extra slot just past the mask gives the cursor a column when it stands after the last
    // character. Mask "  /  " yields 0, 1, 3, 4, 5.
    slots_.push_back(static_cast<int>(mask_.size()));
    // More text than slots cannot be shown or reached; the text beyond stays untouched.
    length_ = std::min<int>(static_cast<int>(text.size()), static_cast<int>(slots_.size()) - 1);
  }

  int Run() {
    const int right = column_ + static_cast<int>(mask_.size()) - 1;
    screen_.FillBlank({.Top = row_, .Left = column_, .Bottom = row_, .Right = right},
                      fieldAttribute_);
    const int savedRow = screen_.CursorRow();
    const int savedColumn = screen_.CursorColumn();
    const CursorShape savedShape = screen_.Shape();
    screen_.SetShape(shapes_.Overwrite);
    screen_.SetShape(shapes_.Redraw);
    screen_.MoveCursor(row_, column_);
    for (char m : mask_) screen_.PutKeepAttribute(static_cast<std::uint8_t>(m));
    RedrawText();

    for (;;) {
      const KeyCode k = console_.WaitKey();
      if (IsMouse(k)) {
        Click(UnpackMouse(k));  // never an exit, never a beep
        continue;
      }
      if (HandleEditingKey(k)) continue;
      const auto& exits = ExitKeys();
      // Only the enabled part is searched, so a disabled exit key goes on to the typing test
      // below.
      const auto* found = std::find(exits.begin(), exits.begin() + enabledExits_, k);
      if (found != exits.begin() + enabledExits_) {
        screen_.MoveCursor(savedRow, savedColumn);
        screen_.SetShape(savedShape);
        return static_cast<int>(found - exits.begin());
      }
      // The range is tested before the cast, so a key code outside it cannot be narrowed into an
      // allowed character. Codes from 128 up beep even if Allowed holds them.
      if (k >= 32 && k <= 126 && allowed_.find(static_cast<char>(k)) != std::string_view::npos)
        Type(static_cast<char>(k));
      else
        console_.Beep();
    }
  }

 private:
  CursorShape ModeShape() const { return insert_ ? shapes_.Insert : shapes_.Overwrite; }

  void PlaceCursor() { screen_.MoveCursor(row_, column_ + slots_[cursor_]); }

  void RedrawText() {
    screen_.SetShape(shapes_.Redraw);
    // Only slot cells are written, which leaves the mask's fixed characters standing.
    for (int i = 0; i < length_; ++i) {
      screen_.MoveCursor(row_, column_ + slots_[i]);
      screen_.PutKeepAttribute(static_cast<std::uint8_t>(text_[i]));
    }
    PlaceCursor();
    screen_.SetShape(ModeShape());
  }

  // A left click on a slot's cell puts the cursor there; the rest of the mouse is ignored.
  void Click(const MouseEvent& event) {
    if (event.Action != MouseAction::kLeftPress || event.Row != row_) return;
    // The search stops short of the extra last slot, so clicks on fixed mask characters or outside
    // the field do nothing.
    const auto slot = std::find(slots_.begin(), slots_.end() - 1, event.Column - column_);
    if (slot == slots_.end() - 1) return;
    // A click on an empty slot beyond the text lands at the end of the text.
    cursor_ = std::min(static_cast<int>(slot - slots_.begin()), length_);
    PlaceCursor();
  }

  // Closes the gap and pads with a blank to keep the length: deleting at 1 turns "ABCD" into "ACD
  // ". The first test also covers empty text.
  void DeleteAt(int c) {
    if (c >= length_) return;
    for (int i = c; i < length_ - 1; ++i) text_[i] = text_[i + 1];
    text_[length_ - 1] = ' ';
    RedrawText();
  }

  // Both ends are inclusive; with empty text `to` is -1 and nothing is written.
  void Blank(int from, int to) {
    for (int i = from; i <= to && i < length_; ++i) text_[i] = ' ';
    RedrawText();
  }

  // True means the key is used up, even when it only beeped, so Run neither looks it up as an exit
  // nor beeps again.
  bool HandleEditingKey(KeyCode k) {
    switch (k) {
      case key::kIns:
        insert_ = !insert_;
        screen_.SetShape(ModeShape());
        return true;
      case key::kDel:
        DeleteAt(cursor_);
        return true;
      case key::kBackspace:
        if (cursor_ > 0) {
          --cursor_;
          DeleteAt(cursor_);
          PlaceCursor();
        }
        return true;
      case key::kLeft:
        if (cursor_ == 0)
          console_.Beep();
        else
          --cursor_;
        PlaceCursor();
        return true;
      case key::kRight:
        if (cursor_ == length_)
          console_.Beep();
        else
          ++cursor_;
        PlaceCursor();
        return true;
      case key::kHome:
        cursor_ = 0;
        PlaceCursor();
        return true;
      case key::kEnd:
        // Steps back over trailing blanks, which are padding: "AB  " puts the cursor at 2, an
        // all-blank field at 0.
        cursor_ = length_;
        while (cursor_ > 0 && text_[cursor_ - 1] == ' ') --cursor_;
        PlaceCursor();
        return true;
      case key::kCtrlHome:
        cursor_ = 0;
        Blank(0, length_ - 1);
        return true;
      case key::kCtrlEnd:
        Blank(cursor_, length_ - 1);
        return true;
      case key::kCtrlBackspace:
        // Blanks up to and including the cursor's character without shifting the rest: "ABCD" at 1
        // becomes "  CD", and the cursor stays.
        Blank(0, cursor_ == length_ ? length_ - 1 : cursor_);
        return true;
      default:
        return false;
    }
  }

  void Type(char k) {
    // With empty text this is true at once, which keeps the text_[length_ - 1] below in range.
    if (cursor_ == length_) {
      console_.Beep();
      return;
    }
    if (insert_) {
      // Inserting needs a blank at the end to push out. "ABC " with X typed at 1 becomes "AXBC";
      // "ABCD" refuses.
      if (text_[length_ - 1] != ' ') {
        console_.Beep();
        return;
      }
      for (int i = length_ - 1; i > cursor_; --i) text_[i] = text_[i - 1];
      text_[cursor_] = ' ';
      RedrawText();
    }
    text_[cursor_] = k;
    PlaceCursor();
    screen_.PutKeepAttribute(static_cast<std::uint8_t>(k));
    ++cursor_;
    // Going through the slot table carries the cursor over fixed mask characters.
    PlaceCursor();
  }

  Console& console_;
  Screen& screen_;
  std::string_view allowed_;
  std::string& text_;
  std::string_view mask_;
  int row_, column_, fieldAttribute_;
  FieldCursorShapes shapes_;
  int enabledExits_ = 0;
  std::vector<int> slots_;
  int length_ = 0;
  // An index into both text_ and slots_, kept from 0 to length_; at length_ there is no character
  // under it.
  int cursor_ = 0;
  bool insert_ = false;
};

}  // namespace

// Each call starts at the first slot in overwrite mode, since the session object lasts only for
// the call.
int FieldEditor(Console& console, std::string& text, const FieldOptions& field) {
  return Field(console, text, field).Run();
}

}  // namespace lumeck::tui

#pragma once
// A single-line, fixed-width text field edited in place.
#include <array>
#include <string>
#include <string_view>

#include "tui/console.h"

namespace lumeck::tui {

// The fixed table of exit keys; a caller enables entries 0 to lastExit.
constexpr int kExitKeyCount = 51;
const std::array<KeyCode, kExitKeyCount>& ExitKeys();

// Cursor shapes of the field for a display type.
struct FieldCursorShapes {
  CursorShape Overwrite, Insert, Redraw;
};
FieldCursorShapes FieldShapes(DisplayType display);

// The field shows its attribute reversed: the halves of the low byte swapped, bit 7 cleared.
int FieldAttribute(int attribute);

// ExitKeys() from Esc to PgDn: Esc, Enter, Ctrl+Enter, Tab, Shift+Tab, Up, Down, PgUp, PgDn.
constexpr int kExitPgDn = 8;

// The field on row Row from Column, every blank of Mask a slot for one character of the text;
// only characters of Allowed can be typed; exit keys 0 to LastExit end editing.
struct FieldOptions {
  std::string_view Allowed;
  std::string_view Mask;
  int Row = 1;
  int Column = 1;
  int Attribute = 7;
  int LastExit = kExitPgDn;
};

// Edits `text` (its length never changes). Returns the index in ExitKeys() of the key that ended
// editing (0 is Esc). The text keeps what was typed whatever the key.
int FieldEditor(Console& console, std::string& text, const FieldOptions& field);

}  // namespace lumeck::tui

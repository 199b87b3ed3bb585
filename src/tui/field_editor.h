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
  CursorShape overwrite, insert, redraw;
};
FieldCursorShapes FieldShapes(DisplayType display);

// The field shows its attribute reversed: the halves of the low byte swapped, bit 7 cleared.
int FieldAttribute(int attribute);

// Edits `text` (its length never changes) on row `row` from `column`, every blank of `mask` a
// slot for one text character. Returns the index in ExitKeys() of the key that ended editing
// (0 is Esc). The text keeps what was typed whatever the key.
int FieldEditor(Console& console, std::string_view allowed, std::string& text,
                std::string_view mask, int row, int column, int attribute, int page, int lastExit);

}  // namespace lumeck::tui

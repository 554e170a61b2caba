#pragma once
#include <string_view>
#include "platform/framework/controls/Control.h"

// One row of a window's control table: the control's identifier, its caption (an edit box's
// initial text), its design rectangle in the parent's client area, its font text (empty: the
// framework's default), whether it is a child of the window's group box, and whether it starts
// hidden.
struct ControlTableRow {
  int32_t id;
  std::u16string_view caption;
  WindowRect rect;
  std::u16string_view font;
  bool inGroup;
  bool hidden;
};

// Gives the control its row's caption, font and visibility (kept by the handle until its window
// exists).
void ApplyControlRow(Control& control, const ControlTableRow& spec);
// Creates the control's window at the scaled rectangle, in `group` when the row says so, else in
// `form`.
void CreateFromRow(Control& control, const ControlTableRow& spec, const WindowBase& form, const WindowBase& group);

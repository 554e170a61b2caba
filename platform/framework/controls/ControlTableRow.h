#pragma once
#include <string_view>
#include "platform/framework/controls/Control.h"

// One row of a window's control table: the control's identifier, its caption (an edit box's
// initial text), its design rectangle in the parent's client area, its font text (empty: the
// framework's default), whether it is a child of the window's group box, whether it starts
// hidden, and its text and back colours (SystemColor: the framework's default).
struct ControlTableRow {
  int32_t id;
  std::u16string_view caption;
  WindowRect rect;
  std::u16string_view font;
  bool inGroup;
  bool hidden;
  COLORREF textColor = SystemColor;
  COLORREF backColor = SystemColor;
};

// The event a window's control table binds on a control.
enum class ControlEvent { None, Click, LeftButtonDown };

// A control table row that also names its window's member, the event the window binds on it, the
// window's step a click runs, and the settings of its kind made before its window exists, so that
// the window's list of controls, its event bindings, its command dispatch and its per-control
// settings all come from one table.
template <class Window>
struct WindowControlRow {
  Control& (*control)(Window&);
  ControlTableRow look;
  ControlEvent event = ControlEvent::None;
  void (Window::*command)() = nullptr;
  void (*setUp)(Window&) = nullptr;
};

// The member `Member` of `window` as a control, for a row's first column.
template <auto Member, class Window>
Control& ControlOf(Window& window) {
  return window.*Member;
}

// Gives the control its row's caption, font and visibility (kept by the handle until its window
// exists).
void ApplyControlRow(Control& control, const ControlTableRow& spec);
// Creates the control's window at the scaled rectangle, in `group` when the row says so, else in
// `form`.
void CreateFromRow(Control& control, const ControlTableRow& spec, const WindowBase& form, const WindowBase& group);

#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include "platform/framework/controls/Control.h"
#include "platform/framework/events/SharedEventTarget.h"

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

// The event a window's control table binds on a control: a click, the left button pressed over
// it, or a new selection of a combo box.
enum class ControlEvent { None, Click, LeftButtonDown, Selection };

// What a creation sets from a row's look. Overlay: the caption when the row has one, the font and
// colours when given, and hidden when the row says so, over what the handle holds. Restore: the
// caption and the visibility always too, so that every showing starts from the table even when
// something was set on the handle while it had no window.
enum class RowLook { Overlay, Restore };

// A control table row that also names its window's member, the event the window binds on it, the
// window's step that event runs and the settings of its kind made before its window exists, so
// that the window's list of controls, its creation, its event bindings and its dispatch all come
// from one table. Rows are made by TableRow below, which derives the accessors from the member.
template <class Window>
struct WindowControlRow {
  Control& (*control)(Window&);
  ControlTableRow look;
  ControlEvent event = ControlEvent::None;
  void (Window::*command)() = nullptr;
  void (*setUp)(Window&) = nullptr;
  // Binds `event` on the control to the table's dispatch and attaches its listener; null: none.
  void (*bind)(Window&, SharedEventTarget*) = nullptr;
};

template <class Pointer>
struct ControlMemberTraits;
template <class Window, class Kind>
struct ControlMemberTraits<Kind Window::*> {
  using WindowType = Window;
};
// The window a control member pointer belongs to.
template <auto Member>
using WindowOf = typename ControlMemberTraits<decltype(Member)>::WindowType;

// The member `Member` of `window` as a control, for a row's first column.
template <auto Member, class Window>
Control& ControlOf(Window& window) {
  return window.*Member;
}

// The dispatch every table binds: runs the step of the row whose control fired (the first such
// row); a sender that no row with a step names runs nothing. Always 0.
template <class Window, class... EventArguments>
int OnTableEvent(ObjectBase* owner, ObjectBase* sender, int32_t, EventArguments...) {
  auto& window = static_cast<Window&>(*owner);
  for (const WindowControlRow<Window>& row : Window::ControlTable)
    if (row.command && IsSameObject(sender, &row.control(window))) {
      (window.*row.command)();
      break;
    }
  return 0;
}

template <auto Member, ControlEvent Event>
void BindTableEvent(WindowOf<Member>& window, SharedEventTarget* target) {
  using Window = WindowOf<Member>;
  auto& control = window.*Member;
  if constexpr (Event == ControlEvent::Click)
    control.ClickEvent.Bind(&OnTableEvent<Window>, target, 0);
  else if constexpr (Event == ControlEvent::LeftButtonDown)
    control.LeftButtonDownEvent.Bind(&OnTableEvent<Window, int32_t, int32_t, uint32_t>, target, 0);
  else
    control.SelectionEvent.Bind(&OnTableEvent<Window>, target, 0);  // a combo box's
  control.AttachListener();
}

template <auto Member, auto SetUp>
void RunKindSettings(WindowOf<Member>& window) {
  SetUp(window.*Member);
}

// A row of the table of the window that `Member` belongs to. `SetUp` is a function of the
// control's own kind (or nullptr) that makes its kind's settings.
template <auto Member, ControlEvent Event, auto SetUp>
constexpr WindowControlRow<WindowOf<Member>> TableRow(const ControlTableRow& look,
                                                      void (WindowOf<Member>::*command)()) {
  WindowControlRow<WindowOf<Member>> row{&ControlOf<Member, WindowOf<Member>>, look, Event, command};
  if constexpr (!std::is_null_pointer_v<decltype(SetUp)>) row.setUp = &RunKindSettings<Member, SetUp>;
  if constexpr (Event != ControlEvent::None) row.bind = &BindTableEvent<Member, Event>;
  return row;
}

// True when the table's identifiers run up by one from `first`.
template <class Row, size_t N>
constexpr bool IdsRunFrom(const std::array<Row, N>& table, int32_t first) {
  for (size_t i = 0; i < N; ++i)
    if (table[i].look.id != first + static_cast<int32_t>(i)) return false;
  return true;
}

// Gives the control its row's look (kept by the handle until its window exists).
void ApplyControlRow(Control& control, const ControlTableRow& row, RowLook look);
// Creates the control's window at the scaled rectangle, in `group` when the row says so, else in
// `form`.
void CreateFromRow(Control& control, const ControlTableRow& row, const WindowBase& form, const WindowBase& group);

// The window's controls in table order.
template <class Window>
auto TableControls(Window& window) {
  std::array<Control*, std::tuple_size_v<decltype(Window::ControlTable)>> controls{};
  for (size_t i = 0; i < controls.size(); ++i) controls[i] = &Window::ControlTable[i].control(window);
  return controls;
}

// Binds each row's event, in table order.
template <class Window>
void BindTableEvents(Window& window, SharedEventTarget* target) {
  for (const WindowControlRow<Window>& row : Window::ControlTable)
    if (row.bind) row.bind(window, target);
}

// Makes each control in table order: its row's look, its kind's settings, then its window.
template <class Window>
void CreateTableControls(Window& window, const WindowBase& group, RowLook look) {
  for (const WindowControlRow<Window>& row : Window::ControlTable) {
    Control& control = row.control(window);
    ApplyControlRow(control, row.look, look);
    if (row.setUp) row.setUp(window);
    CreateFromRow(control, row.look, window, group);
  }
}

// A window lists its controls once, as an X-macro of rows
//   X(kind, member, event, step, kind settings, {look})
// and expands that list with these: the members' declarations, their entries in Members(), the
// count, and the rows of its control table (`static const std::array<WindowControlRow<W>, N>
// ControlTable`, defined in its source). `Self` is the window's own name for itself.
#define TAVRIK_CONTROL_MEMBER(Kind, Name, ...) Kind Name;
#define TAVRIK_CONTROL_FIELD(Kind, Name, ...) , Field(&Self::Name)
#define TAVRIK_CONTROL_COUNT(...) +1
#define TAVRIK_CONTROL_ROW(Kind, Name, Event, Step, SetUp, ...) TableRow<&Self::Name, Event, SetUp>(__VA_ARGS__, Step),
// For a member that a list holds between controls to keep the class's member order: no row.
#define TAVRIK_NO_CONTROL(...)

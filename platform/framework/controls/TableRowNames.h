#pragma once
#include "platform/framework/controls/CheckBox.h"
#include "platform/framework/controls/ControlTableRow.h"
#include "platform/framework/controls/Label.h"

// The short names the windows' control tables write their rows with: the events a row binds,
// and the kind settings that more than one window asks for. A window keeps the settings only it
// needs beside its own table.
namespace TableRowNames {

constexpr ControlEvent None = ControlEvent::None;
constexpr ControlEvent Click = ControlEvent::Click;
constexpr ControlEvent Press = ControlEvent::LeftButtonDown;
constexpr ControlEvent Select = ControlEvent::Selection;

inline void Wrapped(Label& label) { label.SetWordWrap(true); }
inline void Checked(CheckBox& box) { box.SetChecked(true); }
inline void Unchecked(CheckBox& box) { box.SetChecked(false); }

}  // namespace TableRowNames

#include "platform/framework/controls/ControlTableRow.h"
#include "platform/framework/windows/DpiScale.h"

void ApplyControlRow(Control& control, const ControlTableRow& spec) {
  control.SetText(spec.caption);
  if (!spec.font.empty()) control.SetFontText(spec.font);
  control.SetVisible(!spec.hidden);
}

void CreateFromRow(Control& control, const ControlTableRow& spec, const WindowBase& form, const WindowBase& group) {
  control.Create(spec.inGroup ? group : form, Scale(spec.rect), spec.id);
}

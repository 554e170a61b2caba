/*
 * Applies a spec's caption, visibility and any non-empty font to a control, and creates controls
 * in the group or form it selects.
 */
#include "platform/framework/ControlSpec.h"
#include "platform/framework/DpiScale.h"

void ApplyControlSpec(Control& control, const ControlSpec& spec) {
  control.SetText(spec.caption);
  if (!spec.font.empty()) control.SetFontText(spec.font);
  control.SetVisible(!spec.hidden);
}

void CreateFromSpec(Control& control, const ControlSpec& spec, const WindowBase& form, const WindowBase& group) {
  control.Create(spec.inGroup ? group : form, Scale(spec.rect), spec.id);
}

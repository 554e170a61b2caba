/*
 * Carries a table row's look over to a control's handle and then creates the control's window from
 * the row's scaled rectangle.
 */
#include "platform/framework/controls/ControlTableRow.h"
#include "platform/framework/windows/DpiScale.h"

void ApplyControlRow(Control& control, const ControlTableRow& row, RowLook look) {
  const bool restore = look == RowLook::Restore;
  if (restore || !row.caption.empty()) control.SetText(row.caption);
  // An empty font or a SystemColor leaves the handle's own value in place, even for Restore.
  if (!row.font.empty()) control.SetFontText(row.font);
  if (row.textColor != SystemColor) control.SetTextColor(row.textColor);
  if (row.backColor != SystemColor) control.SetBackColor(row.backColor);
  if (restore || row.hidden) control.SetVisible(!row.hidden);
}

void CreateFromRow(Control& control, const ControlTableRow& row, const WindowBase& form, const WindowBase& group) {
  control.Create(row.inGroup ? group : form, Scale(row.rect), row.id);
}

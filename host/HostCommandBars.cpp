/*
 * Carries out the toolbar calls that return another wrapper or pass a text. A caller walks from
 * the frame to the bars, to one bar, to its controls and to a single button, and each step is a
 * Fetch that raises HostCallError on failure. Texts are copied into locals that free them on
 * return and also when the call throws.
 */
#include "host/HostCommandBars.h"

HostCommandBars HostUiFrame::GetCommandBars() const {
  return Fetch<HostCommandBars>(&IUIFrame::get_CommandBars);
}

HostCommandBar HostCommandBars::Item(std::u16string_view name) const {
  // A variant holding a text makes this a lookup by name.
  const HostVariant index(name);
  return Fetch<HostCommandBar>(&IUICommandBars::get_Item, index.Get());
}

HostCommandBar HostCommandBars::Add(std::u16string_view name, int32_t position, bool temporary) const {
  const HostString text(name);
  return Fetch<HostCommandBar>(&IUICommandBars::Add, BSTR(text), position,
                               static_cast<VARIANT_BOOL>(temporary ? VARIANT_TRUE : VARIANT_FALSE));
}

HostCommandBarControls HostCommandBar::GetControls() const {
  return Fetch<HostCommandBarControls>(&IUICommandBar::get_Controls);
}

HostCommandBarControl HostCommandBarControls::Item(int32_t index) const {
  // The same kind of variant argument holds a VT_I4 integer here, so the control is chosen by
  // number and not by name.
  const HostVariant at(index);
  return Fetch<HostCommandBarControl>(&IUICommandBarControls::get_Item, at.Get());
}

HostCommandBarControl HostCommandBarControls::AddCustomButton(std::u16string_view categoryId,
                                                              std::u16string_view commandId,
                                                              int32_t index, bool temporary) const {
  const HostString category(categoryId), command(commandId);
  return Fetch<HostCommandBarControl>(&IUICommandBarControls::AddCustomButton, BSTR(category),
                                      BSTR(command), index,
                                      static_cast<VARIANT_BOOL>(temporary ? VARIANT_TRUE : VARIANT_FALSE));
}

void HostCommandBarControl::SetIcon(std::u16string_view iconFile) const {
  const HostString file(iconFile);
  Call(&IUICommandBarControl::SetIcon, BSTR(file));
}

/*
 * Serves the host's command bars and their buttons to automation clients. A client goes from the
 * frame to the list of bars, to one bar, to its controls and to a single button. Each step makes a
 * new object over a shared node, so a change made through one object shows through the others that
 * hold the same node. Clients count from 1, and the methods here turn those numbers into vector
 * positions.
 */
#include "platform/hostapp/CommandBarObjects.h"
#include <algorithm>
#include "platform/hostapp/ComText.h"

namespace hostapp {
namespace {

// A 1-based index from an integer-valued variant; 0 when it holds no integer.
int32_t IndexOf(const VARIANT& index) {
  VARIANT converted;
  // Callers refuse numbers below 1, so a failed conversion ends as their bad index error and needs
  // no path of its own.
  if (Failed(VariantChangeType(&converted, &index, 0, VT_I4))) return 0;
  return converted.lVal;
}

}  // namespace

HRESULT UiFrameObject::get_CommandBars(IUICommandBars** bars) {
  return Get("UiFrame.GetCommandBars", bars, [&] { return new CommandBarsObject(SharedState()); });
}

HRESULT CommandBarsObject::get_Count(int32_t* count) {
  return Get("CommandBars.GetCount", count,
             [&] { return static_cast<int32_t>(State().commandBars.size()); });
}

HRESULT CommandBarsObject::get_Item(VARIANT index, IUICommandBar** bar) {
  return Get("CommandBars.Item", bar, [&] {
    auto& bars = State().commandBars;
    std::shared_ptr<CommandBarNode> found;
    // A string is taken as a name only and not tried as a number: "2" finds a bar called 2, not
    // the second bar.
    if (index.vt == VT_BSTR) {
      WideText name = TextOf(index.bstrVal);
      // Add accepts a name that is already in use, so among bars of the same name the one added
      // first is found.
      auto at = std::find_if(bars.begin(), bars.end(), [&](auto& b) { return b->name == name; });
      if (at != bars.end()) found = *at;
    } else if (int32_t n = IndexOf(index); n >= 1 && n <= static_cast<int32_t>(bars.size())) {
      found = bars[n - 1];
    }
    if (!found) Fail(DISP_E_BADINDEX, u"There is no command bar of that name or number.");
    return new CommandBarObject(SharedState(), found);
  });
}

HRESULT CommandBarsObject::Add(BSTR name, int32_t position, VARIANT_BOOL temporary,
                               IUICommandBar** bar) {
  return Get("CommandBars.Add", bar, [&] {
    auto node = std::make_shared<CommandBarNode>();
    node->name = TextOf(name);
    // Tested before the node joins the list, so a refused call leaves the bars unchanged.
    if (node->name.empty()) Fail(E_INVALIDARG, u"A command bar needs a name.");
    node->position = position;
    node->temporary = temporary != VARIANT_FALSE;
    // The bar goes to the end of the list whatever `position` says; that value is only stored in
    // the node. The new bar's number is therefore the new count.
    State().commandBars.push_back(node);
    return new CommandBarObject(SharedState(), node);
  });
}

HRESULT CommandBarObject::get_Name(BSTR* name) {
  return Get("CommandBar.GetName", name, [&] { return NewBstr(bar_->name); });
}

HRESULT CommandBarObject::get_Visible(VARIANT_BOOL* visible) {
  return Get("CommandBar.GetVisible", visible,
             [&] { return bar_->visible ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT CommandBarObject::put_Visible(VARIANT_BOOL visible) {
  return Run("CommandBar.SetVisible", [&] { bar_->visible = visible != VARIANT_FALSE; });
}

HRESULT CommandBarObject::get_Controls(IUICommandBarControls** controls) {
  // Hands over the same node, so buttons added through the controls object belong to this bar.
  return Get("CommandBar.GetControls", controls,
             [&] { return new CommandBarControlsObject(SharedState(), bar_); });
}

HRESULT CommandBarControlsObject::get_Count(int32_t* count) {
  return Get("CommandBarControls.GetCount", count,
             [&] { return static_cast<int32_t>(bar_->buttons.size()); });
}

HRESULT CommandBarControlsObject::get_Item(VARIANT index, IUICommandBarControl** control) {
  return Get("CommandBarControls.Item", control, [&] {
    // Controls are found by number only; there is no lookup by name as there is for bars.
    int32_t n = IndexOf(index);
    if (n < 1 || n > static_cast<int32_t>(bar_->buttons.size()))
      Fail(DISP_E_BADINDEX, u"The command bar has no control with that number.");
    return new CommandBarControlObject(SharedState(), bar_->buttons[n - 1]);
  });
}

HRESULT CommandBarControlsObject::AddCustomButton(BSTR categoryId, BSTR commandId, int32_t index,
                                                  VARIANT_BOOL temporary,
                                                  IUICommandBarControl** control) {
  return Get("CommandBarControls.AddCustomButton", control, [&] {
    auto button = std::make_shared<CommandButton>();
    button->categoryId = TextOf(categoryId);
    button->commandId = TextOf(commandId);
    button->temporary = temporary != VARIANT_FALSE;
    auto& buttons = bar_->buttons;
    // `index` is the 1-based place the new button takes, and later buttons move up by one. With 3
    // buttons, index 2 inserts at position 1, index 9 is cut to position 3, the end, and 0 or a
    // negative index also appends.
    size_t at = index >= 1 ? std::min<size_t>(index - 1, buttons.size()) : buttons.size();
    buttons.insert(buttons.begin() + at, button);
    return new CommandBarControlObject(SharedState(), button);
  });
}

HRESULT CommandBarControlObject::get_CommandId(BSTR* commandId) {
  return Get("CommandBarControl.GetCommandId", commandId,
             [&] { return NewBstr(button_->commandId); });
}

HRESULT CommandBarControlObject::SetIcon(BSTR iconFile) {
  return Run("CommandBarControl.SetIcon", [&] {
    // Keeps the file name only; the icon is not opened here, so a missing file does not show up in
    // this call.
    button_->iconFile = TextOf(iconFile);
    ++button_->setIconCalls;
  });
}

HRESULT CommandBarControlObject::put_DisplayMode(int32_t mode) {
  return Run("CommandBarControl.SetDisplayMode", [&] { button_->displayMode = mode; });
}

}  // namespace hostapp

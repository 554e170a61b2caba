/*
 * Declares the chain of automation objects that leads from the interface frame down to a single
 * button. The frame and the list of bars work on the shared host state alone, while the objects
 * below them also hold the node of their bar or button. The nodes carry the data, so several
 * objects may stand for one bar.
 */
#pragma once
#include "platform/hostapp/HostObject.h"
#include "platform/vgcore/VGCore.h"

namespace hostapp {

class UiFrameObject : public HostObject<UiFrameObject, IUIFrame> {
public:
  using HostObject::HostObject;
  HRESULT get_CommandBars(IUICommandBars** bars) override;
};

class CommandBarsObject : public HostObject<CommandBarsObject, IUICommandBars> {
public:
  using HostObject::HostObject;
  HRESULT get_Count(int32_t* count) override;
  HRESULT get_Item(VARIANT index, IUICommandBar** bar) override;
  HRESULT Add(BSTR name, int32_t position, VARIANT_BOOL temporary, IUICommandBar** bar) override;
};

class CommandBarObject : public HostObject<CommandBarObject, IUICommandBar> {
public:
  // `bar` must not be null, since the methods use it without a test.
  CommandBarObject(std::shared_ptr<HostState> state, std::shared_ptr<CommandBarNode> bar)
      : HostObject(std::move(state)), bar_(std::move(bar)) {}
  HRESULT get_Name(BSTR* name) override;
  HRESULT get_Visible(VARIANT_BOOL* visible) override;
  HRESULT put_Visible(VARIANT_BOOL visible) override;
  HRESULT get_Controls(IUICommandBarControls** controls) override;

private:
  // Shared ownership keeps the node alive for this object even if the bar leaves the host's list.
  std::shared_ptr<CommandBarNode> bar_;
};

class CommandBarControlsObject : public HostObject<CommandBarControlsObject, IUICommandBarControls> {
public:
  CommandBarControlsObject(std::shared_ptr<HostState> state, std::shared_ptr<CommandBarNode> bar)
      : HostObject(std::move(state)), bar_(std::move(bar)) {}
  HRESULT get_Count(int32_t* count) override;
  HRESULT get_Item(VARIANT index, IUICommandBarControl** control) override;
  // An `index` below 1 puts the button last.
  HRESULT AddCustomButton(BSTR categoryId, BSTR commandId, int32_t index, VARIANT_BOOL temporary,
                          IUICommandBarControl** control) override;

private:
  // The node of the bar whose controls these are, not a copy of its buttons.
  std::shared_ptr<CommandBarNode> bar_;
};

class CommandBarControlObject : public HostObject<CommandBarControlObject, IUICommandBarControl> {
public:
  CommandBarControlObject(std::shared_ptr<HostState> state, std::shared_ptr<CommandButton> button)
      : HostObject(std::move(state)), button_(std::move(button)) {}
  HRESULT get_CommandId(BSTR* commandId) override;
  HRESULT SetIcon(BSTR iconFile) override;
  HRESULT put_DisplayMode(int32_t mode) override;

private:
  // Held directly and not by number, so inserting other buttons does not change which one this
  // object stands for.
  std::shared_ptr<CommandButton> button_;
};

}  // namespace hostapp

/*
 * Declares the chain of wrappers that leads from the host's frame to a single toolbar button. Each
 * object returned holds its own reference, so the wrapper it was fetched from may be dropped.
 */
#pragma once
#include "host/HostObject.h"
#include "platform/vgcore/VGCore.h"

// Named ahead because methods return classes that are defined further down. Their bodies are in
// the source file, where the types are complete.
class HostCommandBars;
class HostCommandBar;
class HostCommandBarControls;
class HostCommandBarControl;

// The host's user interface: its frame, toolbars and their buttons.

class HostUiFrame : public HostObject<IUIFrame> {
public:
  using HostObject::HostObject;
  HostCommandBars GetCommandBars() const;
};

class HostCommandBars : public HostObject<IUICommandBars> {
public:
  using HostObject::HostObject;
  HostCommandBar Item(std::u16string_view name) const;
  HostCommandBar Add(std::u16string_view name, int32_t position, bool temporary) const;
};

class HostCommandBar : public HostObject<IUICommandBar> {
public:
  using HostObject::HostObject;
  void SetVisible(int32_t visible) const {
    // Any nonzero argument shows the bar; the plain 0 is the value of VARIANT_FALSE.
    Call(&IUICommandBar::put_Visible, static_cast<VARIANT_BOOL>(visible ? VARIANT_TRUE : 0));
  }
  HostCommandBarControls GetControls() const;
};

class HostCommandBarControls : public HostObject<IUICommandBarControls> {
public:
  using HostObject::HostObject;
  HostCommandBarControl Item(int32_t index) const;
  HostCommandBarControl AddCustomButton(std::u16string_view categoryId, std::u16string_view commandId,
                                        int32_t index, bool temporary) const;
};

class HostCommandBarControl : public HostObject<IUICommandBarControl> {
public:
  using HostObject::HostObject;
  void SetIcon(std::u16string_view iconFile) const;
  void SetDisplayMode(int32_t mode) const { Call(&IUICommandBarControl::put_DisplayMode, mode); }
};

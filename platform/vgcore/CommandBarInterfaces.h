#pragma once
#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"
#include "platform/vgcore/VgIds.h"

struct IUICommandBars;
struct IUICommandBar;
struct IUICommandBarControls;
struct IUICommandBarControl;

// The host's user interface: its frame, toolbars and their buttons.

struct IUIFrame : IDispatch {
  static constexpr IID Iid = IID_IUIFrame;
  virtual HRESULT get_CommandBars(IUICommandBars** bars) = 0;
};

// Item takes a VT_BSTR name or a 1-based VT_I4 index; a bar that does not exist fails.
struct IUICommandBars : IDispatch {
  static constexpr IID Iid = IID_IUICommandBars;
  virtual HRESULT get_Count(int32_t* count) = 0;
  virtual HRESULT get_Item(VARIANT index, IUICommandBar** bar) = 0;
  // position: a VgBarPosition code; a new bar starts hidden.
  virtual HRESULT Add(BSTR name, int32_t position, VARIANT_BOOL temporary, IUICommandBar** bar) = 0;
};

struct IUICommandBar : IDispatch {
  static constexpr IID Iid = IID_IUICommandBar;
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT put_Visible(VARIANT_BOOL visible) = 0;  // any non-zero value shows it
  virtual HRESULT get_Controls(IUICommandBarControls** controls) = 0;
};

// Item takes a 1-based VT_I4 index; an index beyond the buttons fails.
struct IUICommandBarControls : IDispatch {
  static constexpr IID Iid = IID_IUICommandBarControls;
  virtual HRESULT get_Count(int32_t* count) = 0;
  virtual HRESULT get_Item(VARIANT index, IUICommandBarControl** control) = 0;
  // Inserts a button running commandId before the 1-based index (0 or past the end appends).
  virtual HRESULT AddCustomButton(BSTR categoryId, BSTR commandId, int32_t index,
                                  VARIANT_BOOL temporary, IUICommandBarControl** control) = 0;
};

struct IUICommandBarControl : IDispatch {
  static constexpr IID Iid = IID_IUICommandBarControl;
  virtual HRESULT get_CommandId(BSTR* commandId) = 0;
  virtual HRESULT SetIcon(BSTR iconFile) = 0;  // recorded; the file need not exist yet
  virtual HRESULT put_DisplayMode(int32_t mode) = 0;  // a VgDisplayMode code
};

// Interface ids by type, for ComPtr::As and QueryInterface templates.
template <>
struct InterfaceId<IUIFrame> {
  static constexpr const IID& value = IUIFrame::Iid;
};
template <>
struct InterfaceId<IUICommandBars> {
  static constexpr const IID& value = IUICommandBars::Iid;
};
template <>
struct InterfaceId<IUICommandBar> {
  static constexpr const IID& value = IUICommandBar::Iid;
};
template <>
struct InterfaceId<IUICommandBarControls> {
  static constexpr const IID& value = IUICommandBarControls::Iid;
};
template <>
struct InterfaceId<IUICommandBarControl> {
  static constexpr const IID& value = IUICommandBarControl::Iid;
};

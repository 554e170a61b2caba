/*
 * Abstract interfaces through which callers read colours and fills, change fill and outline
 * styles, and set the filter, mode and flags of a save. Results come back through pointer
 * arguments, while the HRESULT reports success. A colour object goes into a fill style, and the
 * fill read from that style can be handed to IVGShapeRange::ApplyFill.
 */
#pragma once
#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"
#include "platform/vgcore/VgIds.h"

// Colours, fills, outlines and the option objects of save and import.

struct IVGColor : IDispatch {
  static constexpr IID Iid = IID_IVGColor;
  // Red sits in the lowest byte: pure red is 0x000000FF and pure blue 0x00FF0000.
  virtual HRESULT get_RgbValue(int32_t* colorref) = 0;  // 0x00BBGGRR
};

struct IVGFill : IDispatch {
  static constexpr IID Iid = IID_IVGFill;
  virtual HRESULT get_RgbValue(int32_t* colorref) = 0;
};

struct IVGFillStyle : IDispatch {
  static constexpr IID Iid = IID_IVGFillStyle;
  virtual HRESULT get_Name(BSTR* name) = 0;
  // A fill fetched before SetColor does not follow the change, so fetch it again afterwards.
  virtual HRESULT get_Fill(IVGFill** fill) = 0;  // a snapshot of the style's current fill
  virtual HRESULT SetColor(IVGColor* color) = 0;
};

struct IVGOutlineStyle : IDispatch {
  static constexpr IID Iid = IID_IVGOutlineStyle;
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT SetNone() = 0;
  virtual HRESULT put_Width(double points) = 0;
};

// Virtual methods take their slots in declaration order; inserting or reordering one breaks
// callers compiled against the old layout.
struct IVGSaveOptions : IDispatch {
  static constexpr IID Iid = IID_IVGSaveOptions;
  virtual HRESULT put_Filter(int32_t filter) = 0;  // VgImportFilter code; only VgFilterNative
  virtual HRESULT get_Filter(int32_t* filter) = 0;
  virtual HRESULT put_Mode(int32_t mode) = 0;      // VgSaveMode
  virtual HRESULT get_Mode(int32_t* mode) = 0;
  virtual HRESULT put_Flags(int32_t flags) = 0;    // VgSaveFlag bits
  virtual HRESULT get_Flags(int32_t* flags) = 0;
};

// Adds no methods to IDispatch; its own id still lets QueryInterface tell it apart.
struct IVGImportOptions : IDispatch {
  static constexpr IID Iid = IID_IVGImportOptions;
};

// Interface ids by type, for ComPtr::As and QueryInterface templates.
template <>
struct InterfaceId<IVGColor> {
  static constexpr const IID& value = IVGColor::Iid;
};
template <>
struct InterfaceId<IVGFill> {
  static constexpr const IID& value = IVGFill::Iid;
};
template <>
struct InterfaceId<IVGFillStyle> {
  static constexpr const IID& value = IVGFillStyle::Iid;
};
template <>
struct InterfaceId<IVGOutlineStyle> {
  static constexpr const IID& value = IVGOutlineStyle::Iid;
};
template <>
struct InterfaceId<IVGSaveOptions> {
  static constexpr const IID& value = IVGSaveOptions::Iid;
};
template <>
struct InterfaceId<IVGImportOptions> {
  static constexpr const IID& value = IVGImportOptions::Iid;
};

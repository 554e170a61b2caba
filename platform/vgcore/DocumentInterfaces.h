#pragma once
#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"
#include "platform/vgcore/VgIds.h"

struct IVGDocument;
struct IVGPage;
struct IVGShape;
struct IVGShapeRange;
struct IVGSaveOptions;
struct IVGImportOptions;
struct IVGFillStyle;
struct IVGOutlineStyle;

// Documents, pages, layers and windows of the host. Geometry is in the document's current unit.

struct IVGDocuments : IDispatch {
  static constexpr IID Iid = IID_IVGDocuments;
  virtual HRESULT get_Count(int32_t* count) = 0;
  virtual HRESULT get_Item(int32_t index, IVGDocument** document) = 0;  // 1-based
};

struct IVGDocument : IDispatch {
  static constexpr IID Iid = IID_IVGDocument;
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT SaveAs(BSTR fileName, IVGSaveOptions* options) = 0;
  virtual HRESULT get_Unit(int32_t* unit) = 0;
  virtual HRESULT put_Unit(int32_t unit) = 0;
  virtual HRESULT BeginUndoGroup(BSTR name) = 0;
  virtual HRESULT EndUndoGroup() = 0;
  // Adds count pages of the given size after the last page; *page is the first one added.
  virtual HRESULT AddPages(int32_t count, double width, double height, IVGPage** page) = 0;
  virtual HRESULT get_ActivePage(IVGPage** page) = 0;
  virtual HRESULT get_PageCount(int32_t* count) = 0;
  virtual HRESULT CreateFillStyle(BSTR name, IVGFillStyle** style) = 0;
  virtual HRESULT CreateOutlineStyle(BSTR name, IVGOutlineStyle** style) = 0;
};

struct IVGLayer;

struct IVGPage : IDispatch {
  static constexpr IID Iid = IID_IVGPage;
  virtual HRESULT get_Index(int32_t* index) = 0;  // 1-based
  virtual HRESULT get_SizeWidth(double* width) = 0;
  virtual HRESULT put_SizeWidth(double width) = 0;
  virtual HRESULT get_SizeHeight(double* height) = 0;
  virtual HRESULT put_SizeHeight(double height) = 0;
  virtual HRESULT Activate() = 0;
  virtual HRESULT get_ActiveLayer(IVGLayer** layer) = 0;
};

// An import in progress; Finish places the imported object on the layer, makes it the active
// shape and the selection.
struct IVGImportFilter : IDispatch {
  static constexpr IID Iid = IID_IVGImportFilter;
  virtual HRESULT Finish() = 0;
};

struct IVGLayer : IDispatch {
  static constexpr IID Iid = IID_IVGLayer;
  virtual HRESULT get_Name(BSTR* name) = 0;
  // (x, y) is the corner with the smallest coordinates (bottom left, the y axis grows upward);
  // the four radii of rounded corners are recorded.
  virtual HRESULT CreateRectangle(double x, double y, double width, double height,
                                  double radius1, double radius2, double radius3, double radius4,
                                  IVGShape** shape) = 0;
  // (x, y) is the top-left corner of the text's box.
  virtual HRESULT CreateText(double x, double y, BSTR text, double fontSize, IVGShape** shape) = 0;
  // filter: a VgImportFilter code; options may be null. A file that cannot be read fails here.
  virtual HRESULT ImportFile(BSTR fileName, int32_t filter, IVGImportOptions* options,
                             IVGImportFilter** import) = 0;
};

struct IVGWindow : IDispatch {
  static constexpr IID Iid = IID_IVGWindow;
  virtual HRESULT Refresh() = 0;
};

// The application's frame window.
struct IVGAppWindow : IDispatch {
  static constexpr IID Iid = IID_IVGAppWindow;
  virtual HRESULT get_Handle(int32_t* handle) = 0;
};

// Interface ids by type, for ComPtr::As and QueryInterface templates.
template <>
struct InterfaceId<IVGDocuments> {
  static constexpr const IID& value = IVGDocuments::Iid;
};
template <>
struct InterfaceId<IVGDocument> {
  static constexpr const IID& value = IVGDocument::Iid;
};
template <>
struct InterfaceId<IVGPage> {
  static constexpr const IID& value = IVGPage::Iid;
};
template <>
struct InterfaceId<IVGImportFilter> {
  static constexpr const IID& value = IVGImportFilter::Iid;
};
template <>
struct InterfaceId<IVGLayer> {
  static constexpr const IID& value = IVGLayer::Iid;
};
template <>
struct InterfaceId<IVGWindow> {
  static constexpr const IID& value = IVGWindow::Iid;
};
template <>
struct InterfaceId<IVGAppWindow> {
  static constexpr const IID& value = IVGAppWindow::Iid;
};

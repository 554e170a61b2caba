#pragma once
#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"
#include "platform/vgcore/VgIds.h"

struct IVGDocuments;
struct IVGDocument;
struct IVGPage;
struct IVGLayer;
struct IVGWindow;
struct IVGAppWindow;
struct IVGShape;
struct IVGShapeRange;
struct IVGColor;
struct IVGSaveOptions;
struct IVGImportOptions;
struct IUIFrame;

// The host application. Object results are new references (null when there is none, e.g. no
// active document); a failure returns a negative HRESULT with an error description.
struct IVGApplication : IDispatch {
  static constexpr IID Iid = IID_IVGApplication;
  virtual HRESULT get_Documents(IVGDocuments** documents) = 0;
  virtual HRESULT get_ActiveDocument(IVGDocument** document) = 0;
  virtual HRESULT get_ActivePage(IVGPage** page) = 0;
  virtual HRESULT get_ActiveWindow(IVGWindow** window) = 0;
  virtual HRESULT get_AppWindow(IVGAppWindow** window) = 0;
  virtual HRESULT get_ActiveLayer(IVGLayer** layer) = 0;
  // The layer new drawing goes to: the active page's active layer.
  virtual HRESULT get_DrawingLayer(IVGLayer** layer) = 0;
  // One shape standing for the whole selection (type VgShapeSelection); null when nothing is
  // selected.
  virtual HRESULT get_ActiveSelection(IVGShape** selection) = 0;
  virtual HRESULT get_ActiveSelectionRange(IVGShapeRange** range) = 0;
  // The selected shape most recently made selected; null when nothing is selected.
  virtual HRESULT get_ActiveShape(IVGShape** shape) = 0;
  virtual HRESULT get_BatchMode(VARIANT_BOOL* on) = 0;
  virtual HRESULT put_BatchMode(VARIANT_BOOL on) = 0;
  virtual HRESULT get_LiveUpdates(VARIANT_BOOL* on) = 0;
  virtual HRESULT put_LiveUpdates(VARIANT_BOOL on) = 0;
  virtual HRESULT Refresh() = 0;
  // CMYK components 0..100.
  virtual HRESULT CreateColor(int32_t cyan, int32_t magenta, int32_t yellow, int32_t black,
                              IVGColor** color) = 0;
  virtual HRESULT CreateSaveOptions(IVGSaveOptions** options) = 0;
  virtual HRESULT CreateImportOptions(IVGImportOptions** options) = 0;
  virtual HRESULT CreateShapeRange(IVGShapeRange** range) = 0;
  virtual HRESULT get_UiFrame(IUIFrame** frame) = 0;
  // Registers a command the host shows and runs; *registered is VARIANT_TRUE when the id is new.
  virtual HRESULT RegisterCommand(BSTR commandId, BSTR caption, BSTR hint,
                                  VARIANT_BOOL* registered) = 0;
  // Subscribes an application-event sink; cookies start at 1.
  virtual HRESULT AdviseEvents(IDispatch* sink, int32_t* cookie) = 0;
  virtual HRESULT UnadviseEvents(int32_t cookie) = 0;
};

// Interface ids by type, for ComPtr::As and QueryInterface templates.
template <>
struct InterfaceId<IVGApplication> {
  static constexpr const IID& value = IVGApplication::Iid;
};

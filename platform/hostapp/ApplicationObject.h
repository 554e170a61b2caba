/*
 * Declares the root of the host's automation objects, from which clients reach documents, active
 * items, the interface frame, option and colour factories, and event subscriptions. It has no
 * fields of its own: it is built with the constructors of HostObject and works on the state shared
 * through that base.
 */
#pragma once
#include "platform/hostapp/HostObject.h"
#include "platform/vgcore/VGCore.h"

namespace hostapp {

class ApplicationObject : public HostObject<ApplicationObject, IVGApplication> {
public:
  using HostObject::HostObject;

  HRESULT get_Documents(IVGDocuments** documents) override;
  HRESULT get_ActiveDocument(IVGDocument** document) override;
  HRESULT get_ActivePage(IVGPage** page) override;
  HRESULT get_ActiveWindow(IVGWindow** window) override;
  HRESULT get_AppWindow(IVGAppWindow** window) override;
  HRESULT get_ActiveLayer(IVGLayer** layer) override;
  HRESULT get_DrawingLayer(IVGLayer** layer) override;
  HRESULT get_ActiveSelection(IVGShape** selection) override;
  // Asks for an active document, where the other getters of active items give null without one.
  HRESULT get_ActiveSelectionRange(IVGShapeRange** range) override;
  HRESULT get_ActiveShape(IVGShape** shape) override;
  HRESULT get_BatchMode(VARIANT_BOOL* on) override;
  HRESULT put_BatchMode(VARIANT_BOOL on) override;
  HRESULT get_LiveUpdates(VARIANT_BOOL* on) override;
  HRESULT put_LiveUpdates(VARIANT_BOOL on) override;
  HRESULT Refresh() override;
  HRESULT CreateColor(int32_t cyan, int32_t magenta, int32_t yellow, int32_t black,
                      IVGColor** color) override;
  HRESULT CreateSaveOptions(IVGSaveOptions** options) override;
  HRESULT CreateImportOptions(IVGImportOptions** options) override;
  HRESULT CreateShapeRange(IVGShapeRange** range) override;
  HRESULT get_UiFrame(IUIFrame** frame) override;
  // `registered` becomes false when the identifier is already taken; the call itself still
  // succeeds.
  HRESULT RegisterCommand(BSTR commandId, BSTR caption, BSTR hint, VARIANT_BOOL* registered) override;
  HRESULT AdviseEvents(IDispatch* sink, int32_t* cookie) override;
  HRESULT UnadviseEvents(int32_t cookie) override;

private:
  // Gives null when no document is active.
  IVGLayer* ActiveLayerObject();
};

}  // namespace hostapp

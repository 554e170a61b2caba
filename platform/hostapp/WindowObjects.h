/*
 * Declares the document list and the two window objects of the automation model, which add no
 * fields to HostObject and work on its shared state.
 */
#pragma once
#include "platform/hostapp/HostObject.h"
#include "platform/vgcore/VGCore.h"

namespace hostapp {

class DocumentsObject : public HostObject<DocumentsObject, IVGDocuments> {
public:
  using HostObject::HostObject;
  HRESULT get_Count(int32_t* count) override;
  // Makes a new DocumentObject on every call, so two calls for one number give different objects
  // for the same document.
  HRESULT get_Item(int32_t index, IVGDocument** document) override;
};

// The active document's window.
class WindowObject : public HostObject<WindowObject, IVGWindow> {
public:
  using HostObject::HostObject;
  HRESULT Refresh() override;
};

class AppWindowObject : public HostObject<AppWindowObject, IVGAppWindow> {
public:
  using HostObject::HostObject;
  HRESULT get_Handle(int32_t* handle) override;
};

}  // namespace hostapp

/*
 * Declares the COM object through which automation clients reach one document of the host. It
 * pairs the host state, kept by the HostObject base, with a shared document node.
 */
#pragma once
#include "platform/hostapp/HostObject.h"
#include "platform/vgcore/VGCore.h"

namespace hostapp {

class DocumentObject : public HostObject<DocumentObject, IVGDocument> {
public:
  DocumentObject(std::shared_ptr<HostState> state, std::shared_ptr<DocumentNode> document)
      : HostObject(std::move(state)), document_(std::move(document)) {}

  HRESULT get_Name(BSTR* name) override;
  HRESULT SaveAs(BSTR fileName, IVGSaveOptions* options) override;
  HRESULT get_Unit(int32_t* unit) override;
  HRESULT put_Unit(int32_t unit) override;
  HRESULT BeginUndoGroup(BSTR name) override;
  HRESULT EndUndoGroup() override;
  HRESULT AddPages(int32_t count, double width, double height, IVGPage** page) override;
  HRESULT get_ActivePage(IVGPage** page) override;
  HRESULT get_PageCount(int32_t* count) override;
  HRESULT CreateFillStyle(BSTR name, IVGFillStyle** style) override;
  HRESULT CreateOutlineStyle(BSTR name, IVGOutlineStyle** style) override;

private:
  // Shared ownership: after Host::CloseDocument drops the document from the host's list, this
  // pointer still keeps the node alive.
  std::shared_ptr<DocumentNode> document_;
};

}  // namespace hostapp

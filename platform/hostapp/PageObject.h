/*
 * Declares the interface object for one page, a thin wrapper whose calls read and change a
 * PageNode it shares with the document.
 */
#pragma once
#include "platform/hostapp/HostObject.h"
#include "platform/vgcore/VGCore.h"

namespace hostapp {

class PageObject : public HostObject<PageObject, IVGPage> {
public:
  PageObject(std::shared_ptr<HostState> state, std::shared_ptr<PageNode> page)
      : HostObject(std::move(state)), page_(std::move(page)) {}

  HRESULT get_Index(int32_t* index) override;
  HRESULT get_SizeWidth(double* width) override;
  HRESULT put_SizeWidth(double width) override;
  HRESULT get_SizeHeight(double* height) override;
  HRESULT put_SizeHeight(double height) override;
  HRESULT Activate() override;
  HRESULT get_ActiveLayer(IVGLayer** layer) override;

private:
  // Fails rather than return null, so callers use the result unchecked.
  std::shared_ptr<DocumentNode> Document() const;
  size_t IndexInDocument(const DocumentNode& document) const;

  // Shared ownership: the node stays valid as long as this object does.
  std::shared_ptr<PageNode> page_;
};

}  // namespace hostapp

/*
 * Carries out the calls on a page against its shared PageNode. Most reach the document through the
 * node's weak link, so a page object may outlive its document, and those calls then fail with a
 * message. Sizes are kept in points and converted to and from the document's units at this
 * boundary.
 */
#include "platform/hostapp/PageObject.h"
#include <algorithm>
#include "platform/hostapp/LayerObject.h"

namespace hostapp {

std::shared_ptr<DocumentNode> PageObject::Document() const {
  // The returned pointer keeps the document alive while the caller works on it.
  auto document = page_->document.lock();
  if (!document) Fail(E_FAIL, u"The page belongs to no open document.");
  return document;
}

size_t PageObject::IndexInDocument(const DocumentNode& document) const {
  // Matches the node itself, not its contents; the result counts from zero.
  auto at = std::find(document.pages.begin(), document.pages.end(), page_);
  return static_cast<size_t>(at - document.pages.begin());
}

HRESULT PageObject::get_Index(int32_t* index) {
  // Callers count pages from 1.
  return Get("Page.GetIndex", index,
             [&] { return static_cast<int32_t>(IndexInDocument(*Document()) + 1); });
}

HRESULT PageObject::get_SizeWidth(double* width) {
  return Get("Page.GetWidth", width, [&] { return Document()->FromPoints(page_->width); });
}

HRESULT PageObject::put_SizeWidth(double width) {
  return Run("Page.SetWidth", [&] {
    // Written as a negation so that NaN is refused too.
    if (!(width > 0)) Fail(E_INVALIDARG, u"A page size must be greater than zero.");
    page_->width = Document()->ToPoints(width);
  });
}

HRESULT PageObject::get_SizeHeight(double* height) {
  return Get("Page.GetHeight", height, [&] { return Document()->FromPoints(page_->height); });
}

HRESULT PageObject::put_SizeHeight(double height) {
  return Run("Page.SetHeight", [&] {
    if (!(height > 0)) Fail(E_INVALIDARG, u"A page size must be greater than zero.");
    page_->height = Document()->ToPoints(height);
  });
}

HRESULT PageObject::Activate() {
  return Run("Page.Activate", [&] {
    auto document = Document();
    // Stored counting from zero, unlike get_Index.
    document->activePage = IndexInDocument(*document);
    State().activeDocument = document;
  });
}

HRESULT PageObject::get_ActiveLayer(IVGLayer** layer) {
  return Get("Page.GetActiveLayer", layer,
             [&] { return new LayerObject(SharedState(), page_->ActiveLayer()); });
}

}  // namespace hostapp

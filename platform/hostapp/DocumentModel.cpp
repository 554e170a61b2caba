/*
 * Builds documents and pages that start with one layer each, owning downwards and linking back up
 * through weak pointers so that no ownership cycle forms.
 */
#include "platform/hostapp/DocumentModel.h"

namespace hostapp {

std::shared_ptr<DocumentNode> DocumentNode::Create(WideText name, double width, double height) {
  auto document = std::make_shared<DocumentNode>();
  document->name = std::move(name);
  document->AddPage(width, height);
  return document;
}

std::shared_ptr<PageNode> DocumentNode::AddPage(double width, double height) {
  auto page = std::make_shared<PageNode>();
  page->width = width;
  page->height = height;
  // Works only on a document already held by a shared_ptr, as Create ensures.
  page->document = weak_from_this();
  auto layer = std::make_shared<LayerNode>();
  layer->name = u"Layer 1";
  layer->page = page;
  page->layers.push_back(layer);
  pages.push_back(page);
  return page;
}

}  // namespace hostapp

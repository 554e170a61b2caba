/*
 * Carries out automation calls on a layer: reading its name, creating shapes and importing files.
 * Bodies run inside Get or Run of HostObject, which log the call and turn a thrown HostFailure
 * into an HRESULT. Creation converts positions to points through the owning document, adds the
 * node to the layer and returns a wrapper. Import takes two calls: ImportFile reads the file, and
 * Finish changes the document.
 */
#include "platform/hostapp/LayerObject.h"
#include "platform/hostapp/ComText.h"
#include "platform/hostapp/FileImport.h"
#include "platform/hostapp/ShapeEditing.h"
#include "platform/hostapp/ShapeObject.h"

namespace hostapp {

std::shared_ptr<DocumentNode> LayerObject::Document() const {
  // The links from layer to page to document are weak, so holding the layer does not keep its
  // document alive; either link may have expired.
  auto page = layer_->page.lock();
  auto document = page ? page->document.lock() : nullptr;
  if (!document) Fail(E_FAIL, u"The layer belongs to no open document.");
  return document;
}

HRESULT LayerObject::get_Name(BSTR* name) {
  return Get("Layer.GetName", name, [&] { return NewBstr(layer_->name); });
}

HRESULT LayerObject::CreateRectangle(double x, double y, double width, double height,
                                     double radius1, double radius2, double radius3,
                                     double radius4, IVGShape** shape) {
  return Get("Layer.CreateRectangle", shape, [&] {
    // Written as a negation so that NaN sizes are refused along with zero and negative ones.
    if (!(width > 0 && height > 0)) Fail(E_INVALIDARG, u"A rectangle needs a positive size.");
    auto document = Document();
    Box box;
    // Here x and y name the lower-left corner, since height is added to y and y grows upward.
    box.Include(Point{document->ToPoints(x), document->ToPoints(y)});
    box.Include(Point{document->ToPoints(x + width), document->ToPoints(y + height)});
    ShapePtr rectangle = ShapeNode::MakeRectangle(box);
    rectangle->radii = {radius1, radius2, radius3, radius4};
    AddToLayer(layer_, rectangle);
    // The wrapper starts with one reference, which passes to the caller through the out-parameter.
    return new ShapeObject(SharedState(), rectangle);
  });
}

HRESULT LayerObject::CreateText(double x, double y, BSTR text, double fontSize, IVGShape** shape) {
  return Get("Layer.CreateText", shape, [&] {
    if (!(fontSize > 0)) Fail(E_INVALIDARG, u"A font size must be greater than zero.");
    auto document = Document();
    Point topLeft{document->ToPoints(x), document->ToPoints(y)};
    ShapePtr made = ShapeNode::MakeText(topLeft, TextOf(text), fontSize);
    AddToLayer(layer_, made);
    return new ShapeObject(SharedState(), made);
  });
}

HRESULT LayerObject::ImportFile(BSTR fileName, int32_t filter, IVGImportOptions*,
                                IVGImportFilter** import) {
  return Get("Layer.ImportFile", import, [&] {
    auto page = layer_->page.lock();
    // Called for its check alone: it throws if the page or document is gone, so the page pointer
    // can be dereferenced below.
    Document();
    ShapePtr imported = ReadImportFile(TextOf(fileName), filter, *page);
    return new ImportFilterObject(SharedState(), layer_, imported);
  });
}

HRESULT ImportFilterObject::Finish() {
  return Run("ImportFilter.Finish", [&] {
    if (!shape_) Fail(E_FAIL, u"The import has already been finished.");
    PlaceImport(layer_, shape_);
    // Clearing the pointer marks the import as done, so a second Finish fails instead of adding
    // the shape twice.
    shape_.reset();
  });
}

}  // namespace hostapp

/*
 * Gives automation clients access to one document: its name, unit, pages, undo groups, styles and
 * saving. The methods work on the shared node in document_, so other objects over that node see
 * the changes. Sizes arrive in the document's unit and are stored in points. Undo groups are only
 * counted and logged; nothing here reverts a change.
 */
#include "platform/hostapp/DocumentObject.h"
#include "platform/hostapp/ComText.h"
#include "platform/hostapp/NativeDocumentFile.h"
#include "platform/hostapp/PageObject.h"
#include "platform/hostapp/StyleObjects.h"

namespace hostapp {

HRESULT DocumentObject::get_Name(BSTR* name) {
  return Get("Document.GetName", name, [&] { return NewBstr(document_->name); });
}

HRESULT DocumentObject::SaveAs(BSTR fileName, IVGSaveOptions* options) {
  return Run("Document.SaveAs", [&] {
    SaveOptionsObject defaults(SharedState());
    // Null options mean the defaults, which then pass the same checks as options from a client.
    SaveOptionsObject* given = options ? SaveOptionsObject::From(options) : &defaults;
    if (!given) Fail(E_INVALIDARG, u"The save options are not this host's.");
    if (given->filter != VgFilterNative) Fail(E_INVALIDARG, u"This host saves only its own format.");
    SaveNativeFile(*document_, TextOf(fileName), given->mode, given->flags);
  });
}

HRESULT DocumentObject::get_Unit(int32_t* unit) {
  return Get("Document.GetUnit", unit, [&] { return document_->unit; });
}

HRESULT DocumentObject::put_Unit(int32_t unit) {
  return Run("Document.SetUnit", [&] {
    if (!IsKnownUnit(unit)) Fail(E_INVALIDARG, u"Unknown unit code.");
    // Changes how later sizes are read; pages already made keep their size in points.
    document_->unit = unit;
  });
}

HRESULT DocumentObject::BeginUndoGroup(BSTR name) {
  return Run("Document.BeginUndoGroup", [&] {
    ++document_->undoDepth;
    // The logged depth is the one after the step: two nested groups log 1, 2, 1, 0.
    document_->undoLog.push_back({TextOf(name), true, document_->undoDepth});
  });
}

HRESULT DocumentObject::EndUndoGroup() {
  return Run("Document.EndUndoGroup", [&] {
    // Tested before the decrement, so an end without a begin cannot take the depth below zero.
    if (document_->undoDepth == 0) Fail(E_FAIL, u"No undo group is open.");
    --document_->undoDepth;
    document_->undoLog.push_back({u"", false, document_->undoDepth});
  });
}

HRESULT DocumentObject::AddPages(int32_t count, double width, double height, IVGPage** page) {
  return Get("Document.AddPage", page, [&] {
    if (count < 1) Fail(E_INVALIDARG, u"At least one page must be added.");
    // The negated form also refuses NaN, for which every comparison is false.
    if (!(width > 0 && height > 0)) Fail(E_INVALIDARG, u"A page size must be greater than zero.");
    std::shared_ptr<PageNode> first;
    for (int32_t i = 0; i < count; ++i) {
      auto added = document_->AddPage(document_->ToPoints(width), document_->ToPoints(height));
      // The caller gets the first new page: adding 3 to a one-page document makes pages 2 to 4 and
      // returns page 2. The active page stays the same.
      if (!first) first = added;
    }
    return new PageObject(SharedState(), first);
  });
}

HRESULT DocumentObject::get_ActivePage(IVGPage** page) {
  return Get("Document.GetActivePage", page,
             [&] { return new PageObject(SharedState(), document_->ActivePage()); });
}

HRESULT DocumentObject::get_PageCount(int32_t* count) {
  return Get("Document.GetPageCount", count,
             [&] { return static_cast<int32_t>(document_->pages.size()); });
}

HRESULT DocumentObject::CreateFillStyle(BSTR name, IVGFillStyle** style) {
  // The style object gets the shared state and a name; the document's node keeps no record of it
  // here.
  return Get("Document.CreateFillStyle", style,
             [&] { return new FillStyleObject(SharedState(), TextOf(name)); });
}

HRESULT DocumentObject::CreateOutlineStyle(BSTR name, IVGOutlineStyle** style) {
  return Get("Document.CreateOutlineStyle", style,
             [&] { return new OutlineStyleObject(SharedState(), TextOf(name)); });
}

}  // namespace hostapp

/*
 * Carries out calls on a shape by finding the nodes the object stands for and passing most edits
 * to the ShapeEditing functions. An object holds either one shape or a document whose selection is
 * read anew at each call, so it follows later selection changes. Target gives one node for
 * geometry, Shapes gives a list for edits made shape by shape, and Single refuses a selection.
 * Lengths are converted between the document's unit and points here.
 */
#include "platform/hostapp/ShapeObject.h"
#include "platform/hostapp/ComText.h"
#include "platform/hostapp/ShapeEditing.h"
#include "platform/hostapp/TextObjects.h"

namespace hostapp {

ShapeObject* ShapeObject::ForSelection(std::shared_ptr<HostState> state,
                                       std::shared_ptr<DocumentNode> document) {
  // shape_ stays null for a selection object, so methods must test selectionOf_, or go through
  // Single, before using it.
  auto* object = new ShapeObject(std::move(state), nullptr);
  object->selectionOf_ = std::move(document);
  return object;
}

// Returns a copy of the list, so callers can loop over it while their edits change the selection.
// Deleted shapes are not filtered out.
std::vector<ShapePtr> ShapeObject::Shapes() const {
  if (!selectionOf_) return {shape_};
  return selectionOf_->selection;
}

ShapePtr ShapeObject::Target() const {
  if (!selectionOf_) {
    RequireLive(*shape_);
    return shape_;
  }
  if (selectionOf_->selection.empty()) Fail(E_FAIL, u"Nothing is selected.");
  auto standIn = std::make_shared<ShapeNode>(ShapeKind::Group);
  standIn->children = selectionOf_->selection;  // not re-parented: a view only
  return standIn;
}

std::shared_ptr<DocumentNode> ShapeObject::Document() const {
  return selectionOf_ ? selectionOf_ : DocumentOf(*shape_);
}

const ShapePtr& ShapeObject::Single() const {
  if (selectionOf_) Fail(E_FAIL, u"The selection as a whole has no such property.");
  RequireLive(*shape_);
  return shape_;
}

HRESULT ShapeObject::get_Name(BSTR* name) {
  return Get("Shape.GetName", name, [&] { return NewBstr(selectionOf_ ? u"" : Single()->name); });
}

HRESULT ShapeObject::put_Name(BSTR name) {
  return Run("Shape.SetName", [&] { Single()->name = TextOf(name); });
}

HRESULT ShapeObject::get_Type(int32_t* type) {
  return Get("Shape.GetType", type, [&] {
    return selectionOf_ ? int32_t{VgShapeSelection} : static_cast<int32_t>(Single()->kind);
  });
}

HRESULT ShapeObject::get_Text(IVGText** text) {
  return Get("Shape.GetText", text, [&] {
    if (Single()->kind != ShapeKind::Text) Fail(E_FAIL, u"The shape is not a text.");
    return new TextObject(SharedState(), shape_);
  });
}

HRESULT ShapeObject::Delete() {
  return Run("Shape.Delete", [&] {
    // Deleted entries of a selection are passed over, while a single deleted shape goes to
    // RequireLive. An empty selection is no failure here, as Target is not called.
    for (const ShapePtr& s : Shapes())
      if (!s->deleted) DeleteShape(s);
      else if (!selectionOf_) RequireLive(*s);
  });
}

HRESULT ShapeObject::Rotate(double angle) {
  return Run("Shape.Rotate", [&] { RotateShape(*Target(), angle); });
}

HRESULT ShapeObject::get_RotationAngle(double* angle) {
  return Get("Shape.GetRotationAngle", angle, [&] { return Single()->rotation; });
}

HRESULT ShapeObject::Ungroup() {
  return Run("Shape.Ungroup", [&] {
    // Looked up while the group is still in its place in the tree.
    auto document = Document();
    // Called only for its checks: a deleted single shape or an empty selection stops here, before
    // anything is ungrouped.
    Target();
    std::vector<ShapePtr> result;
    for (const ShapePtr& s : Shapes()) {
      if (s->kind != ShapeKind::Group) {
        if (!selectionOf_) Fail(E_FAIL, u"Only a group can be ungrouped.");
        result.push_back(s);
        continue;
      }
      std::vector<ShapePtr> members = UngroupShape(s);
      result.insert(result.end(), members.begin(), members.end());
    }
    // UngroupShape selects just the members of its own group, so the full result is selected at
    // the end: a rectangle and a group of A and B become rectangle, A, B. Groups nested in a group
    // stay groups.
    SelectOnly(*document, result);
  });
}

HRESULT ShapeObject::BringToFront() {
  return Run("Shape.BringToFront", [&] {
    Target();
    // The qualifier is needed: inside the class, the plain name finds the member function without
    // arguments.
    for (const ShapePtr& s : Shapes()) hostapp::BringToFront(s);
  });
}

HRESULT ShapeObject::get_Selected(VARIANT_BOOL* selected) {
  return Get("Shape.GetSelected", selected, [&] {
    // The selection counts as selected even when it is empty.
    if (selectionOf_) return VARIANT_TRUE;
    return IsSelected(*Document(), Single()) ? VARIANT_TRUE : VARIANT_FALSE;
  });
}

HRESULT ShapeObject::put_Selected(VARIANT_BOOL selected) {
  return Run("Shape.SetSelected", [&] {
    auto document = Document();
    for (const ShapePtr& s : Shapes()) {
      RequireLive(*s);
      SetSelected(*document, s, selected != VARIANT_FALSE);
    }
  });
}

HRESULT ShapeObject::AlignTo(int32_t alignBits, IVGShape* target, int32_t) {
  return Run("Shape.AlignTo", [&] {
    ShapeObject* other = From(target);
    if (!other) Fail(E_INVALIDARG, u"The shape to align to is not one of this host's shapes.");
    // Either side may be a selection, which is then aligned, or aligned to, by its common bounding
    // box.
    AlignShape(Target(), *other->Target(), alignBits);
  });
}

HRESULT ShapeObject::get_PositionX(double* x) {
  return Get("Shape.GetPositionX", x, [&] { return Document()->FromPoints(Target()->Bounds().left); });
}

HRESULT ShapeObject::put_PositionX(double x) {
  return Run("Shape.SetPositionX", [&] { SetLeft(*Target(), Document()->ToPoints(x)); });
}

HRESULT ShapeObject::get_PositionY(double* y) {
  // The position is the top edge, which is the larger y because the page's y grows upward.
  return Get("Shape.GetPositionY", y, [&] { return Document()->FromPoints(Target()->Bounds().top); });
}

HRESULT ShapeObject::put_PositionY(double y) {
  return Run("Shape.SetPositionY", [&] { SetTop(*Target(), Document()->ToPoints(y)); });
}

HRESULT ShapeObject::get_SizeWidth(double* width) {
  // Sizes are those of the page bounding box, not the local box: a 10 x 20 point rectangle turned
  // by 90 degrees has a width of 20 points.
  return Get("Shape.GetWidth", width, [&] { return Document()->FromPoints(Target()->Bounds().Width()); });
}

HRESULT ShapeObject::put_SizeWidth(double width) {
  return Run("Shape.SetWidth", [&] { SetWidth(*Target(), Document()->ToPoints(width)); });
}

HRESULT ShapeObject::get_SizeHeight(double* height) {
  return Get("Shape.GetHeight", height, [&] { return Document()->FromPoints(Target()->Bounds().Height()); });
}

HRESULT ShapeObject::put_SizeHeight(double height) {
  return Run("Shape.SetHeight", [&] { SetHeight(*Target(), Document()->ToPoints(height)); });
}

}  // namespace hostapp

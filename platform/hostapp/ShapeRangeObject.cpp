/*
 * Applies one call to a list of shapes. Except for Add, the methods start from Live(), so shapes
 * deleted since they were listed drop out of counts, numbering, bounds and edits. Document
 * supplies the unit, and lengths are converted to points before nodes are changed.
 */
#include "platform/hostapp/ShapeRangeObject.h"
#include <algorithm>
#include "platform/hostapp/ComText.h"
#include "platform/hostapp/ShapeEditing.h"
#include "platform/hostapp/ShapeObject.h"
#include "platform/hostapp/StyleObjects.h"

namespace hostapp {

std::vector<ShapePtr> ShapeRangeObject::Live() const {
  std::vector<ShapePtr> live;
  // Deleted shapes are left out of the result but stay in shapes_, so one whose flag is cleared
  // again counts again.
  for (const ShapePtr& s : shapes_)
    if (!s->deleted) live.push_back(s);
  return live;
}

Box ShapeRangeObject::Bounds() const {
  Box box;
  for (const ShapePtr& s : Live()) box.Include(s->Bounds());
  return box;
}

std::shared_ptr<DocumentNode> ShapeRangeObject::Document() const {
  std::vector<ShapePtr> live = Live();
  // The first live shape decides the unit for the whole range; with none left, the active document
  // does, so an empty range can still be measured.
  if (!live.empty()) return DocumentOf(*live.front());
  return State().RequireActiveDocument();
}

HRESULT ShapeRangeObject::get_Count(int32_t* count) {
  return Get("ShapeRange.GetCount", count, [&] { return static_cast<int32_t>(Live().size()); });
}

HRESULT ShapeRangeObject::get_Item(VARIANT index, IVGShape** shape) {
  return Get("ShapeRange.Item", shape, [&] {
    std::vector<ShapePtr> live = Live();
    ShapePtr found;
    if (index.vt == VT_BSTR) {
      WideText name = TextOf(index.bstrVal);
      // A name is also looked for among group members, while a number counts only the range's own
      // shapes. With one group holding a shape named A, the name A is found but number 2 fails.
      found = FindByName(live, name);
      if (!found) Fail(DISP_E_BADINDEX, u"No shape is named \"" + name + u"\".");
    } else {
      VARIANT number;
      if (Failed(VariantChangeType(&number, &index, 0, VT_I4)))
        Fail(DISP_E_TYPEMISMATCH, u"A shape is chosen by name or by number.");
      // Numbers start at 1 and count live shapes: with three of them, 3 gives live[2], while 0 and
      // 4 fail. Deleting a shape lowers the numbers of those after it.
      if (number.lVal < 1 || number.lVal > static_cast<int32_t>(live.size()))
        Fail(DISP_E_BADINDEX, u"The range has no shape with that number.");
      found = live[number.lVal - 1];
    }
    return new ShapeObject(SharedState(), found);
  });
}

HRESULT ShapeRangeObject::Add(IVGShape* shape) {
  return Run("ShapeRange.Add", [&] {
    ShapeObject* given = ShapeObject::From(shape);
    if (!given) Fail(E_INVALIDARG, u"The shape is not one of this host's shapes.");
    // A selection object adds the shapes selected now; later selection changes do not alter the
    // range.
    for (const ShapePtr& s : given->Shapes()) {
      RequireLive(*s);
      // The same node is listed once and keeps its first place. Order matters, because Combine
      // takes name, style and stacking place from the first shape.
      if (std::find(shapes_.begin(), shapes_.end(), s) == shapes_.end()) shapes_.push_back(s);
    }
  });
}

HRESULT ShapeRangeObject::Select() {
  return Run("ShapeRange.Select", [&] { SelectOnly(*Document(), Live()); });
}

HRESULT ShapeRangeObject::Duplicate(double dx, double dy, IVGShapeRange** copy) {
  return Get("ShapeRange.Duplicate", copy, [&] {
    auto document = Document();
    std::vector<ShapePtr> copies;
    for (const ShapePtr& s : Live())
      copies.push_back(DuplicateShape(s, document->ToPoints(dx), document->ToPoints(dy)));
    // The copies form a range of their own; this one keeps the originals.
    return new ShapeRangeObject(SharedState(), copies);
  });
}

HRESULT ShapeRangeObject::get_SizeWidth(double* width) {
  return Get("ShapeRange.GetWidth", width, [&] { return Document()->FromPoints(Bounds().Width()); });
}

HRESULT ShapeRangeObject::get_SizeHeight(double* height) {
  return Get("ShapeRange.GetHeight", height, [&] { return Document()->FromPoints(Bounds().Height()); });
}

HRESULT ShapeRangeObject::SetPosition(double x, double y) {
  return Run("ShapeRange.SetPosition", [&] {
    auto document = Document();
    Box box = Bounds();
    if (box.empty) Fail(E_FAIL, u"The range is empty.");
    // One move, measured before any shape changes, serves the whole range and so keeps the
    // spacing. In points, a box with left 10 and top 100 sent to (30, 250) moves every shape by
    // (20, 150).
    Affine move = Affine::Translation(document->ToPoints(x) - box.left, document->ToPoints(y) - box.top);
    for (const ShapePtr& s : Live()) s->Transform(move);
  });
}

HRESULT ShapeRangeObject::Combine(IVGShape** combined) {
  return Get("ShapeRange.Combine", combined, [&] {
    ShapePtr curve = CombineShapes(Live());
    // The combined shapes are now deleted, so the range is refilled with the curve for later calls
    // to act on. If CombineShapes throws, the list is untouched.
    shapes_ = {curve};
    return new ShapeObject(SharedState(), curve);
  });
}

HRESULT ShapeRangeObject::ApplyFill(IVGFill* fill) {
  return Run("ShapeRange.ApplyFill", [&] {
    FillObject* given = FillObject::From(fill);
    if (!given) Fail(E_INVALIDARG, u"The fill is not one of this host's fills.");
    // Each shape stores its own fill values, so later changes to the fill object do not reach it.
    for (const ShapePtr& s : Live()) s->fill = given->fill;
  });
}

HRESULT ShapeRangeObject::ApplyOutlineStyle(IVGOutlineStyle* style) {
  return Run("ShapeRange.ApplyOutlineStyle", [&] {
    OutlineStyleObject* given = OutlineStyleObject::From(style);
    if (!given) Fail(E_INVALIDARG, u"The outline style is not one of this host's styles.");
    for (const ShapePtr& s : Live()) s->outline = given->outline;
  });
}

}  // namespace hostapp

/*
 * Edits the shape tree and the document's selection. List order is stacking order, with the last
 * shape in front. Structural edits find a shape's list through its weak parent and layer links, so
 * links and list must change together. Deleting takes a shape out of its list and flags it and its
 * members, so that RequireLive refuses pointers still held elsewhere. Aligning, placing, resizing
 * and rotating turn the current bounds into one matrix for Transform.
 */
#include "platform/hostapp/ShapeEditing.h"
#include <algorithm>
#include "platform/hostapp/HostFailure.h"

namespace hostapp {
namespace {

// The list that holds the shape: its group's members or its layer's shapes.
std::vector<ShapePtr>* ContainerOf(const ShapeNode& shape) {
  // The group comes first: Insert gives a member both a parent and a layer, but the layer's own
  // list does not hold it.
  if (auto group = shape.parent.lock()) return &group->children;
  if (auto layer = shape.layer.lock()) return &layer->shapes;
  return nullptr;
}

std::vector<ShapePtr>& RequireContainer(const ShapeNode& shape) {
  RequireLive(shape);
  std::vector<ShapePtr>* list = ContainerOf(shape);
  if (!list) Fail(E_FAIL, u"The shape is not on a layer.");
  return *list;
}

size_t IndexIn(const std::vector<ShapePtr>& list, const ShapeNode& shape) {
  auto at = std::find_if(list.begin(), list.end(), [&](const ShapePtr& s) { return s.get() == &shape; });
  return static_cast<size_t>(at - list.begin());
}

// Reaches nested members too, so none stays selected after its group goes. A null document leaves
// the selection alone.
void MarkDeleted(ShapeNode& shape, DocumentNode* document) {
  shape.deleted = true;
  if (document) std::erase_if(document->selection, [&](const ShapePtr& s) { return s.get() == &shape; });
  for (const ShapePtr& member : shape.children) MarkDeleted(*member, document);
}

void Detach(const ShapePtr& shape) {
  std::vector<ShapePtr>& list = RequireContainer(*shape);
  list.erase(list.begin() + IndexIn(list, *shape));
  // Taking the last member deletes the group as well, and so on upwards: a shape alone in a group
  // that is alone in another removes both.
  auto group = shape->parent.lock();
  if (group && group->children.empty()) DeleteShape(group);
}

void Insert(const ShapeNode& neighbour, size_t at, const ShapePtr& shape) {
  std::vector<ShapePtr>& list = RequireContainer(neighbour);
  shape->parent = neighbour.parent;
  shape->SetLayer(neighbour.layer.lock());
  list.insert(list.begin() + std::min(at, list.size()), shape);
}

void CheckSize(double value, double current) {
  // The negated test refuses NaN too; the next one keeps the callers from dividing by a zero
  // extent.
  if (!(value > 0)) Fail(E_INVALIDARG, u"A size must be greater than zero.");
  if (current <= 0) Fail(E_FAIL, u"A shape without extent cannot be resized.");
}

}  // namespace

void RequireLive(const ShapeNode& shape) {
  if (shape.deleted) Fail(E_FAIL, u"The shape has been deleted.");
}

std::shared_ptr<DocumentNode> DocumentOf(const ShapeNode& shape) {
  auto layer = shape.layer.lock();
  auto page = layer ? layer->page.lock() : nullptr;
  auto document = page ? page->document.lock() : nullptr;
  if (!document) Fail(E_FAIL, u"The shape belongs to no open document.");
  return document;
}

void AddToLayer(const std::shared_ptr<LayerNode>& layer, const ShapePtr& shape) {
  // ContainerOf prefers a parent to a layer, so a leftover parent would send later edits to the
  // wrong list.
  shape->parent.reset();
  shape->SetLayer(layer);
  layer->shapes.push_back(shape);
}

void DeleteShape(const ShapePtr& shape) {
  RequireLive(*shape);
  // Looked up before Detach, so that a shape without an open document fails while its list is
  // still intact.
  std::shared_ptr<DocumentNode> document = DocumentOf(*shape);
  Detach(shape);
  MarkDeleted(*shape, document.get());
}

void BringToFront(const ShapePtr& shape) {
  std::vector<ShapePtr>& list = RequireContainer(*shape);
  // Erased directly because Detach would delete a group whose only member is being moved.
  list.erase(list.begin() + IndexIn(list, *shape));
  list.push_back(shape);
}

ShapePtr DuplicateShape(const ShapePtr& shape, double dx, double dy) {
  std::vector<ShapePtr>& list = RequireContainer(*shape);
  ShapePtr copy = shape->DeepCopy();
  copy->Transform(Affine::Translation(dx, dy));
  Insert(*shape, IndexIn(list, *shape) + 1, copy);
  return copy;
}

std::vector<ShapePtr> UngroupShape(const ShapePtr& group) {
  std::vector<ShapePtr>& list = RequireContainer(*group);
  if (group->kind != ShapeKind::Group) Fail(E_FAIL, u"Only a group can be ungrouped.");
  std::shared_ptr<DocumentNode> document = DocumentOf(*group);
  std::vector<ShapePtr> members = group->children;
  size_t at = IndexIn(list, *group);
  // With the group at index 2, three members go to 3, 4 and 5, then drop to 2, 3 and 4 once the
  // group is erased.
  for (size_t i = 0; i < members.size(); ++i) Insert(*group, at + 1 + i, members[i]);
  // Emptied before MarkDeleted, which would otherwise flag the members that have just moved out.
  group->children.clear();
  list.erase(list.begin() + IndexIn(list, *group));
  MarkDeleted(*group, document.get());
  SelectOnly(*document, members);
  return members;
}

ShapePtr CombineShapes(const std::vector<ShapePtr>& shapes) {
  if (shapes.empty()) Fail(E_FAIL, u"There is nothing to combine.");
  auto curve = std::make_shared<ShapeNode>(ShapeKind::Curve);
  for (const ShapePtr& shape : shapes) {
    RequireLive(*shape);
    if (shape->kind != ShapeKind::Rectangle && shape->kind != ShapeKind::Curve &&
        shape->kind != ShapeKind::Group)
      Fail(E_FAIL, u"Only rectangles and curves can be combined.");
    std::vector<SubPath> outlines = shape->PagePaths();
    curve->paths.insert(curve->paths.end(), outlines.begin(), outlines.end());
  }
  const ShapePtr& first = shapes.front();
  curve->name = first->name;
  curve->fill = first->fill;
  curve->outline = first->outline;
  // The curve takes the first shape's index before the deletions, which also keeps that shape's
  // group from being emptied and deleted.
  Insert(*first, IndexIn(RequireContainer(*first), *first), curve);
  // A shape listed twice, or already deleted with its group, is skipped because DeleteShape would
  // throw for it.
  for (const ShapePtr& shape : shapes)
    if (!shape->deleted) DeleteShape(shape);
  return curve;
}

void AlignShape(const ShapePtr& shape, const ShapeNode& target, int32_t alignBits) {
  RequireLive(*shape);
  RequireLive(target);
  Box from = shape->Bounds(), to = target.Bounds();
  double dx = 0, dy = 0;
  // Each centre constant masks its axis, and the masked value is compared whole. An axis that
  // matches none of its three values keeps an offset of 0.
  int32_t horizontal = alignBits & VgAlignHCenter, vertical = alignBits & VgAlignVCenter;
  if (horizontal == VgAlignHCenter) dx = to.CenterX() - from.CenterX();
  else if (horizontal == VgAlignLeft) dx = to.left - from.left;
  else if (horizontal == VgAlignRight) dx = to.right - from.right;
  if (vertical == VgAlignVCenter) dy = to.CenterY() - from.CenterY();
  else if (vertical == VgAlignTop) dy = to.top - from.top;
  else if (vertical == VgAlignBottom) dy = to.bottom - from.bottom;
  shape->Transform(Affine::Translation(dx, dy));
}

// Names at this level win over nested ones; then each shape's members are searched in list order.
// Deleted shapes are passed over with their members.
ShapePtr FindByName(const std::vector<ShapePtr>& shapes, const WideText& name) {
  for (const ShapePtr& shape : shapes)
    if (!shape->deleted && shape->name == name) return shape;
  for (const ShapePtr& shape : shapes)
    if (!shape->deleted)
      if (ShapePtr found = FindByName(shape->children, name)) return found;
  return nullptr;
}

void SelectOnly(DocumentNode& document, const std::vector<ShapePtr>& shapes) {
  document.selection.clear();
  for (const ShapePtr& shape : shapes)
    if (!shape->deleted) SetSelected(document, shape, true);
}

void SetSelected(DocumentNode& document, const ShapePtr& shape, bool selected) {
  std::erase(document.selection, shape);
  if (selected) document.selection.push_back(shape);
}

bool IsSelected(const DocumentNode& document, const ShapePtr& shape) {
  return std::find(document.selection.begin(), document.selection.end(), shape) !=
         document.selection.end();
}

void SetLeft(ShapeNode& shape, double x) {
  shape.Transform(Affine::Translation(x - shape.Bounds().left, 0));
}

void SetTop(ShapeNode& shape, double y) {
  shape.Transform(Affine::Translation(0, y - shape.Bounds().top));
}

void SetWidth(ShapeNode& shape, double width) {
  Box box = shape.Bounds();
  CheckSize(width, box.Width());
  // Scaling about the left edge keeps it in place: going from 40 to 60 wide gives a factor of 1.5.
  shape.Transform(Affine::Scaling(width / box.Width(), 1, {box.left, box.top}));
}

void SetHeight(ShapeNode& shape, double height) {
  Box box = shape.Bounds();
  CheckSize(height, box.Height());
  shape.Transform(Affine::Scaling(1, height / box.Height(), {box.left, box.top}));
}

void RotateShape(ShapeNode& shape, double degrees) {
  Box box = shape.Bounds();
  shape.Transform(Affine::Rotation(degrees, {box.CenterX(), box.CenterY()}));
  // fmod keeps the sign: 350 plus 20 gives 10, while 0 minus 30 stays -30.
  shape.rotation = std::fmod(shape.rotation + degrees, 360.0);
}

}  // namespace hostapp

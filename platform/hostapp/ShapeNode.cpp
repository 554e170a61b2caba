/*
 * Computes the bounds, outlines and copies of shape trees, moves them, and builds new shapes.
 * Content starts in a shape's local box and reaches the page through `transform`; for a group,
 * bounds, outlines and moves come from recursing into the members. The factories leave a shape
 * without a layer, and SetLayer hands one owner to a whole subtree.
 */
#include "platform/hostapp/ShapeNode.h"
#include "platform/hostapp/TextMetrics.h"

namespace hostapp {
namespace {

std::vector<Point> LocalCorners(const ShapeNode& s) {
  return {{0, 0}, {s.localWidth, 0}, {s.localWidth, s.localHeight}, {0, s.localHeight}};
}

}  // namespace

Box ShapeNode::Bounds() const {
  Box box;
  if (kind == ShapeKind::Group) {
    for (const ShapePtr& member : children) box.Include(member->Bounds());
  } else if (kind == ShapeKind::Curve) {
    for (const SubPath& path : paths)
      for (Point p : path.points) box.Include(transform.Apply(p));
  } else {
    // All four corners count, since turning can make any of them the outermost: a 10 x 20 box
    // turned 90 degrees counterclockwise about its origin spans x -20..0 and y 0..10.
    for (Point p : LocalCorners(*this)) box.Include(transform.Apply(p));
  }
  return box;
}

void ShapeNode::Transform(const Affine& m) {
  if (kind == ShapeKind::Group) {
    for (const ShapePtr& member : children) member->Transform(m);
    return;
  }
  // `m` goes on the left so that it acts after the local-to-page mapping; swapped, it would act in
  // local space.
  transform = m * transform;
}

ShapePtr ShapeNode::DeepCopy() const {
  auto copy = std::make_shared<ShapeNode>(*this);
  copy->parent.reset();
  copy->layer.reset();
  copy->deleted = false;
  // The copied list still points at the original's members, so each is replaced by its own copy
  // before its parent is set.
  for (ShapePtr& member : copy->children) {
    member = member->DeepCopy();
    member->parent = copy;
  }
  return copy;
}

std::vector<SubPath> ShapeNode::PagePaths() const {
  std::vector<SubPath> out;
  if (kind == ShapeKind::Group) {
    for (const ShapePtr& member : children) {
      std::vector<SubPath> more = member->PagePaths();
      out.insert(out.end(), more.begin(), more.end());
    }
    return out;
  }
  std::vector<SubPath> local = paths;
  if (kind != ShapeKind::Curve) local = {SubPath{LocalCorners(*this), true}};
  for (SubPath& path : local)
    for (Point& p : path.points) p = transform.Apply(p);
  return local;
}

void ShapeNode::RelayoutText() {
  // Must be read before localHeight changes. With a plain translation to (5, 100), a height
  // growing from 12 to 30 would lift the top from 112 to 130, so the shape is shifted down by 18.
  Point topLeft = transform.Apply({0, localHeight});
  TextExtent extent = MeasureText(text, fontName, fontSize);
  localWidth = extent.width;
  localHeight = extent.height;
  Point moved = transform.Apply({0, localHeight});
  transform = Affine::Translation(topLeft.x - moved.x, topLeft.y - moved.y) * transform;
}

void ShapeNode::SetLayer(const std::shared_ptr<LayerNode>& owner) {
  layer = owner;
  for (const ShapePtr& member : children) member->SetLayer(owner);
}

ShapePtr ShapeNode::MakeRectangle(Box box) {
  auto shape = std::make_shared<ShapeNode>(ShapeKind::Rectangle);
  shape->localWidth = box.Width();
  shape->localHeight = box.Height();
  shape->transform = Affine::Translation(box.left, box.bottom);
  return shape;
}

ShapePtr ShapeNode::MakeText(Point topLeft, WideText text, double fontSize) {
  auto shape = std::make_shared<ShapeNode>(ShapeKind::Text);
  shape->text = std::move(text);
  shape->fontSize = fontSize;
  shape->fill = {true, 0x000000};
  shape->outline.visible = false;
  shape->transform = Affine::Translation(topLeft.x, topLeft.y);  // local (0, 0) at the corner
  // localHeight is still 0, so the given corner is also the top-left that relayout preserves; the
  // box then hangs below it.
  shape->RelayoutText();
  return shape;
}

ShapePtr ShapeNode::MakePicture(std::shared_ptr<const PictureData> picture) {
  bool raster = picture->IsRaster();
  auto shape = std::make_shared<ShapeNode>(raster ? ShapeKind::Bitmap : ShapeKind::VectorGraphic);
  shape->localWidth = picture->widthPoints;
  shape->localHeight = picture->heightPoints;
  // Moved last, because the size is read through `picture` above.
  shape->picture = std::move(picture);
  shape->outline.visible = false;
  return shape;
}

ShapePtr ShapeNode::MakeGroup(std::vector<ShapePtr> members) {
  auto group = std::make_shared<ShapeNode>(ShapeKind::Group);
  group->children = std::move(members);
  for (const ShapePtr& member : group->children) member->parent = group;
  group->outline.visible = false;
  return group;
}

}  // namespace hostapp

#pragma once
#include <array>
#include <memory>
#include <vector>
#include "platform/base/BasicTypes.h"
#include "platform/hostapp/GeometryTypes.h"
#include "platform/hostapp/PictureData.h"
#include "platform/vgcore/VgConstants.h"

namespace hostapp {

class LayerNode;

enum class ShapeKind : int32_t {
  Rectangle = VgShapeRectangle,
  Curve = VgShapeCurve,
  Bitmap = VgShapeBitmap,
  Text = VgShapeText,
  Group = VgShapeGroup,
  VectorGraphic = VgShapeVectorGraphic,
};

struct FillSpec {
  bool visible = false;
  COLORREF color = 0x000000;
};

struct OutlineSpec {
  bool visible = true;
  COLORREF color = 0x000000;
  double width = 72.0 * 0.2 / 25.4;  // 0.2 mm, in points
};

struct SubPath {
  std::vector<Point> points;
  bool closed = true;
};

// One shape of a document. Every kind but a group draws its content in a local box
// [0, localWidth] x [0, localHeight] (y up) that `transform` maps onto the page; a group holds
// its members, whose transforms are page transforms of their own.
class ShapeNode : public std::enable_shared_from_this<ShapeNode> {
public:
  explicit ShapeNode(ShapeKind kind) : kind(kind) {}

  ShapeKind kind;
  WideText name;
  Affine transform;
  double localWidth = 0;
  double localHeight = 0;
  FillSpec fill;
  OutlineSpec outline;
  std::array<double, 4> radii{};
  std::vector<SubPath> paths;  // curves, in local coordinates
  WideText text;
  double fontSize = 12;  // points
  WideText fontName = u"Noto Sans CJK SC";
  int32_t languageId = 0;
  std::shared_ptr<const PictureData> picture;
  std::vector<std::shared_ptr<ShapeNode>> children;
  double rotation = 0;  // degrees turned so far
  bool deleted = false;
  std::weak_ptr<ShapeNode> parent;
  std::weak_ptr<LayerNode> layer;

  Box Bounds() const;
  // Applies a page-space transform (to every member of a group).
  void Transform(const Affine& m);
  // A copy of the shape and its members, attached to nothing.
  std::shared_ptr<ShapeNode> DeepCopy() const;
  // The shape's outlines in page coordinates (rectangles and curves; group members in turn).
  std::vector<SubPath> PagePaths() const;
  // Measures the text again and keeps the box's top-left corner where it was.
  void RelayoutText();
  void SetLayer(const std::shared_ptr<LayerNode>& owner);

  static std::shared_ptr<ShapeNode> MakeRectangle(Box box);
  static std::shared_ptr<ShapeNode> MakeText(Point topLeft, WideText text, double fontSize);
  static std::shared_ptr<ShapeNode> MakePicture(std::shared_ptr<const PictureData> picture);
  static std::shared_ptr<ShapeNode> MakeGroup(std::vector<std::shared_ptr<ShapeNode>> members);
};

using ShapePtr = std::shared_ptr<ShapeNode>;

}  // namespace hostapp

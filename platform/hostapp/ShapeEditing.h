#pragma once
#include <memory>
#include <vector>
#include "platform/hostapp/DocumentModel.h"

namespace hostapp {

// Edits of the shape tree that keep containers, selection and the deleted flag consistent.
// Geometry arguments are points; failures throw HostFailure.

void RequireLive(const ShapeNode& shape);
std::shared_ptr<DocumentNode> DocumentOf(const ShapeNode& shape);
void AddToLayer(const std::shared_ptr<LayerNode>& layer, const ShapePtr& shape);
void DeleteShape(const ShapePtr& shape);
void BringToFront(const ShapePtr& shape);
// A copy moved by (dx, dy), stacked just above the original in the same container.
ShapePtr DuplicateShape(const ShapePtr& shape, double dx, double dy);
// Replaces the group by its members, which become the selection; returns them.
std::vector<ShapePtr> UngroupShape(const ShapePtr& group);
// One curve made of the outlines of rectangles and curves (group members included), taking the
// first shape's name, fill, outline and stacking place; the shapes are deleted.
ShapePtr CombineShapes(const std::vector<ShapePtr>& shapes);
void AlignShape(const ShapePtr& shape, const ShapeNode& target, int32_t alignBits);
// The first live shape of that name: the listed shapes first, then their members, depth first.
ShapePtr FindByName(const std::vector<ShapePtr>& shapes, const WideText& name);

void SelectOnly(DocumentNode& document, const std::vector<ShapePtr>& shapes);
void SetSelected(DocumentNode& document, const ShapePtr& shape, bool selected);
bool IsSelected(const DocumentNode& document, const ShapePtr& shape);

void SetLeft(ShapeNode& shape, double x);
void SetTop(ShapeNode& shape, double y);
void SetWidth(ShapeNode& shape, double width);    // keeps the left edge
void SetHeight(ShapeNode& shape, double height);  // keeps the top edge
void RotateShape(ShapeNode& shape, double degrees);

}  // namespace hostapp

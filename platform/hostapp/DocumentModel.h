#pragma once
#include <memory>
#include <vector>
#include "platform/hostapp/DocumentUnits.h"
#include "platform/hostapp/ShapeNode.h"

namespace hostapp {

class PageNode;
class DocumentNode;

// A layer holds its shapes in stacking order, back to front.
class LayerNode {
public:
  WideText name;
  std::vector<ShapePtr> shapes;
  std::weak_ptr<PageNode> page;
};

class PageNode {
public:
  double width = 0;   // points
  double height = 0;
  std::vector<std::shared_ptr<LayerNode>> layers;
  size_t activeLayer = 0;
  std::weak_ptr<DocumentNode> document;

  std::shared_ptr<LayerNode> ActiveLayer() const { return layers.at(activeLayer); }
};

struct UndoRecord {
  WideText name;  // empty for an end
  bool begin = true;
  int depthAfter = 0;
};

// A document: pages, its unit, its selection (oldest first; the last is the active shape) and
// the bookkeeping of its undo groups.
class DocumentNode : public std::enable_shared_from_this<DocumentNode> {
public:
  WideText name;
  std::vector<std::shared_ptr<PageNode>> pages;
  size_t activePage = 0;
  int32_t unit = VgDefaultUnit;
  std::vector<ShapePtr> selection;
  int undoDepth = 0;
  std::vector<UndoRecord> undoLog;

  // A document with one page of the given size (points) holding one layer "Layer 1".
  static std::shared_ptr<DocumentNode> Create(WideText name, double width, double height);

  std::shared_ptr<PageNode> ActivePage() const { return pages.at(activePage); }
  std::shared_ptr<PageNode> AddPage(double width, double height);
  double ToPoints(double value) const { return hostapp::ToPoints(value, unit); }
  double FromPoints(double points) const { return hostapp::FromPoints(points, unit); }
  ShapePtr ActiveShape() const { return selection.empty() ? nullptr : selection.back(); }
};

}  // namespace hostapp

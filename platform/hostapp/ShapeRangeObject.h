/*
 * Keeps an ordered list of shapes to be counted, measured and edited together. The list shares
 * ownership of its nodes, so a deleted shape stays valid memory until Live() filters it out.
 */
#pragma once
#include "platform/hostapp/HostObject.h"
#include "platform/vgcore/VGCore.h"

namespace hostapp {

class ShapeRangeObject : public HostObject<ShapeRangeObject, IVGShapeRange> {
public:
  // The list is taken as given, without the checks for live shapes and duplicates that Add makes.
  ShapeRangeObject(std::shared_ptr<HostState> state, std::vector<ShapePtr> shapes)
      : HostObject(std::move(state)), shapes_(std::move(shapes)) {}

  HRESULT get_Count(int32_t* count) override;
  HRESULT get_Item(VARIANT index, IVGShape** shape) override;
  HRESULT Add(IVGShape* shape) override;
  HRESULT Select() override;
  HRESULT Duplicate(double dx, double dy, IVGShapeRange** copy) override;
  HRESULT get_SizeWidth(double* width) override;
  HRESULT get_SizeHeight(double* height) override;
  HRESULT SetPosition(double x, double y) override;
  HRESULT Combine(IVGShape** combined) override;
  HRESULT ApplyFill(IVGFill* fill) override;
  HRESULT ApplyOutlineStyle(IVGOutlineStyle* style) override;

  // The range's shapes that still exist, in order.
  std::vector<ShapePtr> Live() const;

private:
  // In page points; covers live shapes only.
  Box Bounds() const;
  // The document whose unit the range's geometry uses.
  std::shared_ptr<DocumentNode> Document() const;

  // May include deleted shapes, so read it through Live() unless adding or replacing entries.
  std::vector<ShapePtr> shapes_;
};

}  // namespace hostapp

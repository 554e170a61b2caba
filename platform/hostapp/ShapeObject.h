#pragma once
#include "platform/hostapp/HostObject.h"
#include "platform/vgcore/VGCore.h"

namespace hostapp {

// One shape, or the document's selection as one shape (type VgShapeSelection): its edits then
// apply to every selected shape, and its Ungroup ungroups the selected groups.
class ShapeObject : public HostObject<ShapeObject, IVGShape> {
public:
  ShapeObject(std::shared_ptr<HostState> state, ShapePtr shape)
      : HostObject(std::move(state)), shape_(std::move(shape)) {}
  static ShapeObject* ForSelection(std::shared_ptr<HostState> state,
                                   std::shared_ptr<DocumentNode> document);

  HRESULT get_Name(BSTR* name) override;
  HRESULT put_Name(BSTR name) override;
  HRESULT get_Type(int32_t* type) override;
  HRESULT get_Text(IVGText** text) override;
  HRESULT Delete() override;
  HRESULT Rotate(double angle) override;
  HRESULT get_RotationAngle(double* angle) override;
  HRESULT Ungroup() override;
  HRESULT BringToFront() override;
  HRESULT get_Selected(VARIANT_BOOL* selected) override;
  HRESULT put_Selected(VARIANT_BOOL selected) override;
  HRESULT AlignTo(int32_t alignBits, IVGShape* target, int32_t textAlign) override;
  HRESULT get_PositionX(double* x) override;
  HRESULT put_PositionX(double x) override;
  HRESULT get_PositionY(double* y) override;
  HRESULT put_PositionY(double y) override;
  HRESULT get_SizeWidth(double* width) override;
  HRESULT put_SizeWidth(double width) override;
  HRESULT get_SizeHeight(double* height) override;
  HRESULT put_SizeHeight(double height) override;

  // The shapes this object stands for: itself, or the current selection.
  std::vector<ShapePtr> Shapes() const;

private:
  // The shape to edit: the shape itself, or a stand-in group of the selected shapes.
  ShapePtr Target() const;
  std::shared_ptr<DocumentNode> Document() const;
  const ShapePtr& Single() const;

  ShapePtr shape_;
  std::shared_ptr<DocumentNode> selectionOf_;
};

}  // namespace hostapp

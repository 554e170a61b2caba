#pragma once
#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"
#include "platform/vgcore/VgIds.h"

struct IVGText;
struct IVGTextRange;
struct IVGShapeRange;
struct IVGFill;
struct IVGOutlineStyle;

// Shapes and shape ranges. Geometry is in the document's current unit; the y axis grows upward.
// PositionX/PositionY are the top-left corner of the shape's bounding box (smallest x, largest
// y); SizeWidth/SizeHeight are the bounding box's size. A size setter keeps the top-left corner.
struct IVGShape : IDispatch {
  static constexpr IID Iid = IID_IVGShape;
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Type(int32_t* type) = 0;  // a VgShapeType code
  virtual HRESULT get_Text(IVGText** text) = 0;  // fails unless the shape is a text
  virtual HRESULT Delete() = 0;
  // Degrees, counter-clockwise, about the centre of the bounding box.
  virtual HRESULT Rotate(double angle) = 0;
  virtual HRESULT get_RotationAngle(double* angle) = 0;
  // A group (or the selection shape's groups) is replaced by its members, which become the
  // selection.
  virtual HRESULT Ungroup() = 0;
  virtual HRESULT BringToFront() = 0;
  virtual HRESULT get_Selected(VARIANT_BOOL* selected) = 0;
  virtual HRESULT put_Selected(VARIANT_BOOL selected) = 0;
  // Moves this shape so that the edges or centres named by alignBits (VgAlign) meet the
  // target's; textAlign is recorded.
  virtual HRESULT AlignTo(int32_t alignBits, IVGShape* target, int32_t textAlign) = 0;
  virtual HRESULT get_PositionX(double* x) = 0;
  virtual HRESULT put_PositionX(double x) = 0;
  virtual HRESULT get_PositionY(double* y) = 0;
  virtual HRESULT put_PositionY(double y) = 0;
  virtual HRESULT get_SizeWidth(double* width) = 0;
  virtual HRESULT put_SizeWidth(double width) = 0;
  virtual HRESULT get_SizeHeight(double* height) = 0;
  virtual HRESULT put_SizeHeight(double height) = 0;
};

// An ordered set of shapes. Item takes a 1-based VT_I4 index or a VT_BSTR name (the range's own
// shapes first, then their group members); a name that matches nothing fails.
struct IVGShapeRange : IDispatch {
  static constexpr IID Iid = IID_IVGShapeRange;
  virtual HRESULT get_Count(int32_t* count) = 0;
  virtual HRESULT get_Item(VARIANT index, IVGShape** shape) = 0;
  virtual HRESULT Add(IVGShape* shape) = 0;
  // The range becomes the selection.
  virtual HRESULT Select() = 0;
  // Copies every shape, moved by (dx, dy); *copy holds the copies and the selection is unchanged.
  virtual HRESULT Duplicate(double dx, double dy, IVGShapeRange** copy) = 0;
  virtual HRESULT get_SizeWidth(double* width) = 0;
  virtual HRESULT get_SizeHeight(double* height) = 0;
  // Moves the range so that its bounding box's top-left corner is at (x, y).
  virtual HRESULT SetPosition(double x, double y) = 0;
  // Joins rectangles and curves into one curve, which replaces them; *combined is that curve.
  virtual HRESULT Combine(IVGShape** combined) = 0;
  virtual HRESULT ApplyFill(IVGFill* fill) = 0;
  virtual HRESULT ApplyOutlineStyle(IVGOutlineStyle* style) = 0;
};

struct IVGText : IDispatch {
  static constexpr IID Iid = IID_IVGText;
  virtual HRESULT get_Range(IVGTextRange** range) = 0;  // the whole story
};

struct IVGTextRange : IDispatch {
  static constexpr IID Iid = IID_IVGTextRange;
  virtual HRESULT get_Text(BSTR* text) = 0;
  virtual HRESULT put_Text(BSTR text) = 0;
  virtual HRESULT get_Size(double* points) = 0;  // font size in points
  virtual HRESULT put_Size(double points) = 0;
  // Replaces every occurrence of find (the whole range when find is empty) with replacement;
  // matchCase 0 compares ASCII letters without case. languageId is recorded. *result is the
  // range itself.
  virtual HRESULT ReplaceWith(BSTR replacement, int32_t languageId, int32_t matchCase, BSTR find,
                              IVGTextRange** result) = 0;
};

// Interface ids by type, for ComPtr::As and QueryInterface templates.
template <>
struct InterfaceId<IVGShape> {
  static constexpr const IID& value = IVGShape::Iid;
};
template <>
struct InterfaceId<IVGShapeRange> {
  static constexpr const IID& value = IVGShapeRange::Iid;
};
template <>
struct InterfaceId<IVGText> {
  static constexpr const IID& value = IVGText::Iid;
};
template <>
struct InterfaceId<IVGTextRange> {
  static constexpr const IID& value = IVGTextRange::Iid;
};

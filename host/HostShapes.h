/*
 * Declares the wrappers through which shapes are measured, moved, grouped into ranges and given
 * text. A range collects shapes so that one call acts on them together, and a shape leads to its
 * characters through HostText and HostTextRange. Each getter asks the host anew and nothing is
 * cached, so a value read before a change has to be read again after it.
 */
#pragma once
#include "host/HostObject.h"
#include "host/HostStyles.h"
#include "platform/vgcore/VGCore.h"

class HostText;
class HostTextRange;

// Shapes, shape ranges and texts. Geometry is in the document's current unit.

class HostShape : public HostObject<IVGShape> {
public:
  using HostObject::HostObject;
  WideText GetName() const { return ReadText(&IVGShape::get_Name); }
  void SetName(std::u16string_view name) const;
  int32_t GetType() const { return Read<int32_t>(&IVGShape::get_Type); }
  HostText GetText() const;
  // Acts on the host's shape and not on this reference: IsEmpty still gives false afterwards, so
  // the caller should drop or Reset the wrapper.
  void Delete() const { Call(&IVGShape::Delete); }
  void Rotate(double angle) const { Call(&IVGShape::Rotate, angle); }
  void Ungroup() const { Call(&IVGShape::Ungroup); }
  void BringToFront() const { Call(&IVGShape::BringToFront); }
  void SetSelected(bool selected) const {
    Call(&IVGShape::put_Selected, selected ? VARIANT_TRUE : VARIANT_FALSE);
  }
  void AlignTo(int32_t alignBits, const HostShape& target, int32_t textAlign) const {
    // An empty target is not caught here, since only this shape is checked; the host then receives
    // a null pointer.
    Call(&IVGShape::AlignTo, alignBits, target.Get(), textAlign);
  }
  double GetPositionX() const { return Read<double>(&IVGShape::get_PositionX); }
  double GetPositionY() const { return Read<double>(&IVGShape::get_PositionY); }
  double GetWidth() const { return Read<double>(&IVGShape::get_SizeWidth); }
  double GetHeight() const { return Read<double>(&IVGShape::get_SizeHeight); }
  // X and Y are set by separate calls. If the second one throws, the first change remains.
  void SetPositionX(double x) const { Call(&IVGShape::put_PositionX, x); }
  void SetPositionY(double y) const { Call(&IVGShape::put_PositionY, y); }
  void SetWidth(double width) const { Call(&IVGShape::put_SizeWidth, width); }
  void SetHeight(double height) const { Call(&IVGShape::put_SizeHeight, height); }
};

class HostShapeRange : public HostObject<IVGShapeRange> {
public:
  using HostObject::HostObject;
  // Looks the shape up by its name, the one HostShape::SetName gives.
  HostShape Item(std::u16string_view name) const;
  void Add(const HostShape& shape) const { Call(&IVGShapeRange::Add, shape.Get()); }
  void Select() const { Call(&IVGShapeRange::Select); }
  // The result is a separate wrapper, and this one goes on referring to the range it already had.
  HostShapeRange Duplicate(double dx, double dy) const {
    return Fetch<HostShapeRange>(&IVGShapeRange::Duplicate, dx, dy);
  }
  double GetWidth() const { return Read<double>(&IVGShapeRange::get_SizeWidth); }
  double GetHeight() const { return Read<double>(&IVGShapeRange::get_SizeHeight); }
  // Unlike the two setters of HostShape, this passes both coordinates in one call.
  void SetPosition(double x, double y) const { Call(&IVGShapeRange::SetPosition, x, y); }
  HostShape Combine() const { return Fetch<HostShape>(&IVGShapeRange::Combine); }
  void ApplyFill(const HostFill& fill) const { Call(&IVGShapeRange::ApplyFill, fill.Get()); }
  void ApplyOutlineStyle(const HostOutlineStyle& style) const {
    Call(&IVGShapeRange::ApplyOutlineStyle, style.Get());
  }
};

class HostText : public HostObject<IVGText> {
public:
  using HostObject::HostObject;
  HostTextRange GetRange() const;
};

class HostTextRange : public HostObject<IVGTextRange> {
public:
  using HostObject::HostObject;
  // ReadText copies the host's text and frees the original, so the result belongs to the caller.
  WideText GetText() const { return ReadText(&IVGTextRange::get_Text); }
  void SetText(std::u16string_view text) const;
  double GetSize() const { return Read<double>(&IVGTextRange::get_Size); }
  void SetSize(double points) const { Call(&IVGTextRange::put_Size, points); }
  HostTextRange ReplaceWith(std::u16string_view replacement, int32_t languageId, int32_t matchCase,
                            std::u16string_view find) const;
};

/*
 * Implements the colour, fill, outline and save-option objects behind the automation interfaces.
 * Each interface method hands a call name and a lambda to Get when it returns a value, or to Run
 * when it changes something, and bad input is refused with Fail inside the lambda. The setters
 * change only the object's own public fields, so host code can read the result straight from the
 * object.
 */
#include "platform/hostapp/StyleObjects.h"
#include <algorithm>
#include <cmath>
#include "platform/hostapp/ComText.h"

namespace hostapp {

COLORREF ColorFromCmyk(int32_t cyan, int32_t magenta, int32_t yellow, int32_t black) {
  auto part = [black](int32_t ink) {
    // Both values are clamped first, so the product stays within 0..255 and fits the byte. Cyan 50
    // with black 20 gives 255 * 0.5 * 0.8 = 102.
    double c = std::clamp(ink, 0, 100) / 100.0, k = std::clamp(black, 0, 100) / 100.0;
    return static_cast<uint8_t>(std::lround(255 * (1 - c) * (1 - k)));
  };
  return Rgb(part(cyan), part(magenta), part(yellow));
}

HRESULT ColorObject::get_RgbValue(int32_t* colorref) {
  return Get("Color.GetRgbValue", colorref, [&] { return static_cast<int32_t>(rgb); });
}

HRESULT FillObject::get_RgbValue(int32_t* colorref) {
  return Get("Fill.GetRgbValue", colorref, [&] { return static_cast<int32_t>(fill.color); });
}

HRESULT FillStyleObject::get_Name(BSTR* out) {
  return Get("FillStyle.GetName", out, [&] { return NewBstr(name); });
}

HRESULT FillStyleObject::get_Fill(IVGFill** out) {
  // The new object gets a copy of the fill, so a later SetColor does not show in one already
  // handed out.
  return Get("FillStyle.GetFill", out, [&] { return new FillObject(SharedState(), fill); });
}

HRESULT FillStyleObject::SetColor(IVGColor* color) {
  return Run("FillStyle.SetColor", [&] {
    ColorObject* given = ColorObject::From(color);
    // given is dereferenced next, so this relies on Fail not returning.
    if (!given) Fail(E_INVALIDARG, u"The colour is not one of this host's colours.");
    fill = {true, given->rgb};
  });
}

HRESULT OutlineStyleObject::get_Name(BSTR* out) {
  return Get("OutlineStyle.GetName", out, [&] { return NewBstr(name); });
}

HRESULT OutlineStyleObject::SetNone() {
  // The width stays as it was; a later put_Width above zero makes the outline visible again.
  return Run("OutlineStyle.SetNone", [&] { outline.visible = false; });
}

HRESULT OutlineStyleObject::put_Width(double points) {
  return Run("OutlineStyle.SetWidth", [&] {
    // The negated comparison also refuses NaN, which points < 0 would let through.
    if (!(points >= 0)) Fail(E_INVALIDARG, u"An outline width cannot be negative.");
    outline.width = points;
    outline.visible = points > 0;
  });
}

HRESULT SaveOptionsObject::put_Filter(int32_t value) {
  return Run("SaveOptions.SetFilter", [&] { filter = value; });
}
HRESULT SaveOptionsObject::get_Filter(int32_t* out) {
  return Get("SaveOptions.GetFilter", out, [&] { return filter; });
}
HRESULT SaveOptionsObject::put_Mode(int32_t value) {
  return Run("SaveOptions.SetMode", [&] { mode = value; });
}
HRESULT SaveOptionsObject::get_Mode(int32_t* out) {
  return Get("SaveOptions.GetMode", out, [&] { return mode; });
}
HRESULT SaveOptionsObject::put_Flags(int32_t value) {
  return Run("SaveOptions.SetFlag", [&] { flags = value; });
}
HRESULT SaveOptionsObject::get_Flags(int32_t* out) {
  return Get("SaveOptions.GetFlag", out, [&] { return flags; });
}

}  // namespace hostapp

/*
 * Wraps one VARIANT and converts between it and plain C++ values. The setters clear the old value
 * first, so that a held string or object is released before the type tag is overwritten. The
 * readers convert into a separate VARIANT through ChangeType and leave the held value as it is.
 */
#include "platform/framework/comclient/ComVariant.h"
#include "platform/com/ComPtr.h"
#include "platform/framework/comclient/ComObject.h"

bool FieldTraits<VariantValue>::Equal(const VariantValue& a, const VariantValue& b) {
  const VARIANT& x = a.value;
  const VARIANT& y = b.value;
  // No conversion takes place: VT_I4 5 and VT_R8 5.0 are unequal.
  if (x.vt != y.vt) return false;
  switch (x.vt) {
    case VT_EMPTY:
    case VT_NULL:
      return true;
    case VT_BSTR:
      return BstrToText(x.bstrVal) == BstrToText(y.bstrVal);
    case VT_UNKNOWN:
    case VT_DISPATCH:
      return IsSameComObject(x.punkVal, y.punkVal);
    case VT_R8:
      return x.dblVal == y.dblVal;
    default:
      return x.llVal == y.llVal;
  }
}

ComVariant::ComVariant(const VARIANT& value) { VariantCopy(&value_.value, &value); }

ComVariant::ComVariant(int32_t value) { SetInt32(value); }

ComVariant::ComVariant(std::u16string_view text) { SetText(text); }

VARIANT* ComVariant::Receive() {
  Clear();
  return &value_.value;
}

void ComVariant::SetInt32(int32_t value) {
  Clear();
  value_.value.vt = VT_I4;
  value_.value.lVal = value;
}

void ComVariant::SetDouble(double value) {
  Clear();
  value_.value.vt = VT_R8;
  value_.value.dblVal = value;
}

void ComVariant::SetBool(bool value) {
  Clear();
  value_.value.vt = VT_BOOL;
  value_.value.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void ComVariant::SetText(std::u16string_view text) {
  Clear();
  value_.value.vt = VT_BSTR;
  value_.value.bstrVal = BstrFromText(text);
}

void ComVariant::SetObject(IUnknown* object) {
  Clear();
  // The value is already cleared, so null leaves it empty.
  if (!object) return;
  object->AddRef();
  value_.value.vt = VT_UNKNOWN;
  value_.value.punkVal = object;
}

HRESULT ComVariant::ChangeType(VARTYPE vt, VARIANT& out) const {
  // VariantChangeType clears its destination first, so that must hold a valid value beforehand.
  VariantInit(&out);
  return VariantChangeType(&out, &value_.value, 0, vt);
}

int32_t ComVariant::ToInt32() const {
  VARIANT out;
  // A number owns nothing, so `out` needs no clearing.
  return Succeeded(ChangeType(VT_I4, out)) ? out.lVal : 0;
}

double ComVariant::ToDouble() const {
  VARIANT out;
  return Succeeded(ChangeType(VT_R8, out)) ? out.dblVal : 0.0;
}

bool ComVariant::ToBool() const {
  VARIANT out;
  return Succeeded(ChangeType(VT_BOOL, out)) && out.boolVal != VARIANT_FALSE;
}

WideText ComVariant::ToText() const {
  VARIANT out;
  if (Failed(ChangeType(VT_BSTR, out))) return {};
  WideText text = BstrToText(out.bstrVal);
  // The converted string belongs to this method and is freed once copied.
  VariantClear(&out);
  return text;
}

IUnknown* ComVariant::ToUnknown() const {
  VARIANT out;
  if (Failed(ChangeType(VT_UNKNOWN, out))) return nullptr;
  return out.punkVal;  // the conversion's reference goes to the caller
}

void ComVariant::ToObject(ComObject& holder) const {
  ComPtr<IUnknown> object;
  // Attach takes over the reference from ToUnknown without adding one. Hold then adds the holder's
  // own, and the first is dropped on return.
  object.Attach(ToUnknown());
  holder.Hold(object.Get());
}

#include "platform/com/Variant.h"
#include <algorithm>
#include <array>
#include "platform/com/Unknown.h"

namespace {

// The kinds a VARIANT may carry by value here. By reference, VT_VARIANT joins them.
constexpr std::array<VARTYPE, 21> ValueKinds = {
    VT_EMPTY, VT_NULL, VT_I2,  VT_I4,  VT_R4,  VT_R8,  VT_CY, VT_DATE, VT_BSTR, VT_DISPATCH, VT_ERROR,
    VT_BOOL,  VT_UNKNOWN, VT_I1, VT_UI1, VT_UI2, VT_UI4, VT_I8, VT_UI8, VT_INT,  VT_UINT,
};

bool IsValueKind(VARTYPE vt) { return std::find(ValueKinds.begin(), ValueKinds.end(), vt) != ValueKinds.end(); }

}  // namespace

bool IsValidVariantType(VARTYPE vt) {
  const VARTYPE base = vt & VT_TYPEMASK;
  if (vt & VT_ARRAY) return false;  // no safe arrays in this object model
  if (vt & VT_BYREF) return base != VT_EMPTY && base != VT_NULL && (IsValueKind(base) || base == VT_VARIANT);
  return (vt & ~VT_TYPEMASK) == 0 && IsValueKind(vt);
}

void VariantInit(VARIANT* v) {
  if (!v) return;
  v->vt = VT_EMPTY;
  v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
  v->llVal = 0;
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  if (!IsValidVariantType(v->vt)) return DISP_E_BADVARTYPE;
  switch (v->vt) {
    case VT_BSTR:
      SysFreeString(v->bstrVal);
      break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      if (v->punkVal) v->punkVal->Release();
      break;
    default:
      break;  // plain values and references own nothing
  }
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* destination, const VARIANT* source) {
  if (!destination || !source) return E_INVALIDARG;
  if (destination == source) return S_OK;
  if (!IsValidVariantType(source->vt)) return DISP_E_BADVARTYPE;
  VARIANT copy = *source;
  if (source->vt == VT_BSTR && source->bstrVal) {
    copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
    if (!copy.bstrVal) return E_OUTOFMEMORY;
  }
  // The copy's reference is taken before the destination lets go of what it held, which may be
  // the same object.
  const bool holdsInterface = (copy.vt == VT_UNKNOWN || copy.vt == VT_DISPATCH) && copy.punkVal;
  if (holdsInterface) copy.punkVal->AddRef();
  const HRESULT cleared = VariantClear(destination);
  if (Failed(cleared)) {
    if (copy.vt == VT_BSTR) SysFreeString(copy.bstrVal);
    if (holdsInterface) copy.punkVal->Release();
    return cleared;
  }
  *destination = copy;
  return S_OK;
}

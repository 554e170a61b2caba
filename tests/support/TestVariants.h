#pragma once
#include <cstdint>
#include <string_view>
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

// Arguments for late-bound calls in tests: a VT_BSTR (the caller clears it) and a VT_I4.
inline VARIANT TextVariant(std::u16string_view text) {
  VARIANT v;
  v.vt = VT_BSTR;
  v.bstrVal = BstrFromText(text);
  return v;
}

inline VARIANT IntVariant(int32_t value) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

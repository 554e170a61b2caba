/*
 * Converts texts and integers to the host's argument types and back, owning each allocation until
 * it is freed.
 */
#include "host/HostObject.h"

HostString::HostString(std::u16string_view text) : text_(BstrFromText(text)) {
  if (!text_) throw HostCallError(E_OUTOFMEMORY);
}

HostVariant::HostVariant(std::u16string_view text) {
  VariantInit(&value_);
  value_.bstrVal = BstrFromText(text);
  if (!value_.bstrVal) throw HostCallError(E_OUTOFMEMORY);
  // Set only once the allocation has succeeded; until then the variant stays empty.
  value_.vt = VT_BSTR;
}

HostVariant::HostVariant(int32_t value) {
  VariantInit(&value_);
  value_.vt = VT_I4;
  value_.lVal = value;
}

WideText TakeHostText(BSTR text) {
  WideText result = BstrToText(text);
  SysFreeString(text);
  return result;
}

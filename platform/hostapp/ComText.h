#pragma once
#include "platform/com/Bstr.h"
#include "platform/hostapp/HostFailure.h"

namespace hostapp {

// A new BSTR for an out-parameter; a failed allocation is a host failure.
inline BSTR NewBstr(const WideText& text) {
  BSTR out = BstrFromText(text);
  if (!out) Fail(E_OUTOFMEMORY, u"Out of memory.");
  return out;
}

inline WideText TextOf(BSTR text) { return BstrToText(text); }

}  // namespace hostapp

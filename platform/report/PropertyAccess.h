#pragma once
#include <string>
#include "platform/com/DispatchCall.h"

// A plain property served by one field: a put stores the value, a get answers it.
inline HRESULT AccessField(double& field, DispatchCall& call) {
  if (call.IsPut())
    field = call.RealArg(call.ArgCount() - 1);
  else
    call.SetResult(field);
  return S_OK;
}

inline HRESULT AccessField(int32_t& field, DispatchCall& call) {
  if (call.IsPut())
    field = call.IntArg(call.ArgCount() - 1);
  else
    call.SetResult(field);
  return S_OK;
}

inline HRESULT AccessField(std::u16string& field, DispatchCall& call) {
  if (call.IsPut())
    field = call.TextArg(call.ArgCount() - 1);
  else
    call.SetResultText(field);
  return S_OK;
}

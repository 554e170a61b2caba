#pragma once
#include "platform/framework/comclient/ComObject.h"
#include "platform/framework/comclient/DispatchInvoke.h"

// An object accessor of the report wrappers: the member's object result in a new wrapper of
// class R. The call is made through an empty temporary, and the result is a copy of it, so a
// failed call gives an empty wrapper whose code is 0 while the code stands in `holder`.
template <typename R>
R GetWrapped(ComObject& holder, DispatchAccess access, std::u16string_view member, size_t skip,
             std::u16string_view signature, DispatchArguments args = {}) {
  R temporary;
  DispatchGetObject(holder, temporary, access, member, skip, signature, args);
  return R(temporary);
}

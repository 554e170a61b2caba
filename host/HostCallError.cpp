/*
 * Composes the whole message in the constructor, so what() only returns a stored pointer and
 * cannot fail.
 */
#include "host/HostCallError.h"
#include <cstdio>
#include "platform/base/TextCodec.h"
#include "platform/com/ErrorInfo.h"

HostCallError::HostCallError(HRESULT code, WideText description)
    : code_(code), description_(std::move(description)) {
  // "0x" and eight digits take 10 characters, 11 with the closing zero, so 16 hold any code.
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
  message_ = std::string("host call failed (") + hex + ")";
  if (!description_.empty()) message_ += ": " + ToUtf8(description_);
}

HostCallError HostCallError::FromCall(HRESULT code, IUnknown* object, REFIID iid) {
  return HostCallError(code, TakeErrorDescription(object, iid));
}

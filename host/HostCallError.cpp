#include "host/HostCallError.h"
#include "platform/com/ErrorInfo.h"

HostCallError HostCallError::FromCall(HRESULT code, IUnknown* object, REFIID iid) {
  return HostCallError(code, TakeErrorDescription(object, iid));
}

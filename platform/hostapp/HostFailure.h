#pragma once
#include "platform/com/Hresult.h"
#include "platform/base/BasicTypes.h"

namespace hostapp {

// A refused host operation inside the host; the automation boundary turns it into a negative
// HRESULT with its description as error information. It never leaves the host.
struct HostFailure {
  HRESULT code;
  WideText description;
};

[[noreturn]] inline void Fail(HRESULT code, WideText description) {
  throw HostFailure{code, std::move(description)};
}

}  // namespace hostapp

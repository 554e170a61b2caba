#pragma once
#include <exception>
#include "platform/com/Unknown.h"
#include "platform/base/BasicTypes.h"

// A failed call on the host's automation objects: the failure code and, when the host provides
// it for the called interface, its description of the failure.
class HostCallError : public std::exception {
public:
  HostCallError(HRESULT code, WideText description = {})
      : code_(code), description_(std::move(description)) {}

  // The error of a call that returned `code` on `object` through interface `iid`.
  static HostCallError FromCall(HRESULT code, IUnknown* object, REFIID iid);

  HRESULT Code() const { return code_; }
  const WideText& Description() const { return description_; }
  const char* what() const noexcept override { return "host call failed"; }

private:
  HRESULT code_;
  WideText description_;
};

#pragma once
#include <exception>
#include <string>
#include "platform/com/Unknown.h"
#include "platform/base/BasicTypes.h"

// A failed call on the host's automation objects: the failure code and, when the host provides
// it for the called interface, its description of the failure.
class HostCallError : public std::exception {
public:
  HostCallError(HRESULT code, WideText description = {});

  // The error of a call that returned `code` on `object` through interface `iid`.
  static HostCallError FromCall(HRESULT code, IUnknown* object, REFIID iid);

  HRESULT Code() const { return code_; }
  const WideText& Description() const { return description_; }
  // "host call failed (0x80004005): " and the host's description, so that a failure in a log or a
  // test's output says what failed.
  const char* what() const noexcept override { return message_.c_str(); }

private:
  HRESULT code_;
  WideText description_;
  std::string message_;
};

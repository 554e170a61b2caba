#pragma once
#include <string>
#include <vector>
#include "platform/com/TypeInfo.h"
#include "platform/com/Unknown.h"

// One member call as a component's handler sees it: the member, the invoke kind served, the
// arguments in declared order already converted to their declared types (by-reference parameters
// as the caller's references; an omitted optional one as VT_ERROR holding DISP_E_PARAMNOTFOUND),
// and the result to fill. The value of a put is the last argument.
class DispatchCall {
public:
  DispatchCall() = default;
  DispatchCall(const DispatchCall&) = delete;
  DispatchCall& operator=(const DispatchCall&) = delete;
  ~DispatchCall();

  const MemberDesc& Member() const { return *member_; }
  uint16_t InvokeKind() const { return invokeKind_; }
  bool IsPut() const { return (invokeKind_ & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF)) != 0; }

  size_t ArgCount() const { return args_.size(); }
  const VARIANT& Arg(size_t index) const { return args_.at(index); }
  bool IsMissing(size_t index) const;
  const VARIANT& PutValue() const { return args_.back(); }

  // Typed reads of an argument; a missing or unconvertible one gives the empty value.
  int32_t IntArg(size_t index) const;
  double RealArg(size_t index) const;
  bool BoolArg(size_t index) const;
  std::u16string TextArg(size_t index) const;
  IDispatch* DispatchArg(size_t index) const;  // borrowed; the call holds it
  IUnknown* UnknownArg(size_t index) const;    // borrowed

  VARIANT& Result() { return *result_; }
  void SetResult(int32_t value);
  void SetResult(double value);
  void SetResultBool(bool value);
  void SetResultText(std::u16string_view value);
  void SetResultObject(IDispatch* object);  // takes a reference of its own
  void SetResultUnknown(IUnknown* object);

private:
  friend class DispatchTable;
  bool Read(size_t index, VARTYPE vt, VARIANT& out) const;

  const MemberDesc* member_ = nullptr;
  uint16_t invokeKind_ = 0;
  std::vector<VARIANT> args_;
  VARIANT* result_ = &scratch_;
  VARIANT scratch_;  // the result when the caller wants none
};

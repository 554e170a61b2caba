#pragma once
#include <span>
#include <vector>
#include "platform/com/DispatchCall.h"
#include "platform/com/TypeInfo.h"

// The type-driven part of IDispatch for a member table: name lookup, member selection by id and
// invoke kind, argument checks and conversions, and the mapping of a handler's failure.
class DispatchTable {
public:
  DispatchTable(std::span<const MemberDesc> members, REFIID iid);
  DispatchTable(const DispatchTable&) = delete;
  DispatchTable& operator=(const DispatchTable&) = delete;
  ~DispatchTable();

  const IID& Iid() const { return iid_; }
  std::span<const MemberDesc> Members() const { return members_; }

  HRESULT GetTypeInfo(uint32_t index, ITypeInfo** info) const;
  HRESULT GetIDsOfNames(REFIID iid, OLECHAR** names, uint32_t count, DISPID* ids) const;

  // Zeroes the out-parameters, selects the member row (`row`) and fills `call` with its converted
  // arguments. Failures: DISP_E_UNKNOWNINTERFACE, DISP_E_MEMBERNOTFOUND, DISP_E_NONAMEDARGS,
  // DISP_E_BADPARAMCOUNT, DISP_E_PARAMNOTOPTIONAL, DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW (with
  // the failing argument's index in `argError`), E_INVALIDARG for malformed parameters.
  HRESULT Prepare(DISPID id, REFIID iid, uint16_t flags, const DISPPARAMS* params, VARIANT* result,
                  EXCEPINFO* exception, uint32_t* argError, DispatchCall& call, size_t& row) const;

  // The answer of a call whose handler returned `handled`: dispatch codes pass as they are; any
  // other failure becomes DISP_E_EXCEPTION, with the code and the description the component left
  // (ReportError) in `exception`. The result is cleared after a failure.
  static HRESULT Finish(HRESULT handled, DispatchCall& call, EXCEPINFO* exception);

private:
  const MemberDesc* Select(DISPID id, uint16_t flags, uint16_t& served, size_t& row) const;
  static HRESULT Gather(const MemberDesc& member, uint16_t served, const DISPPARAMS& params, DispatchCall& call,
                        uint32_t* argError);

  std::vector<MemberDesc> members_;
  IID iid_;
  ITypeInfo* typeInfo_ = nullptr;
};

/*
 * Turns a raw IDispatch call into checked, typed arguments and a handler's answer back into what
 * IDispatch callers expect. Prepare resets the outputs, finds the row through Select and has
 * Gather convert the arguments; DispatchObject then runs that row's handler and gives its code to
 * Finish, which relies on a call that Prepare has filled. The rows are copied at construction, and
 * the type information is built from that copy.
 */
#include "platform/com/DispatchTable.h"
#include <algorithm>
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/TableTypeInfo.h"

namespace {

constexpr uint16_t PutKinds = INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF;

VARIANT MissingArgument() {
  VARIANT v;
  v.vt = VT_ERROR;
  v.scode = DISP_E_PARAMNOTFOUND;
  return v;
}

bool IsOmitted(const VARIANT& v) { return v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND; }

// One argument against its declared parameter.
HRESULT ConvertArgument(const VARIANT& arg, const ParamDesc& param, VARIANT& out) {
  // The omission marker is tested first, because it is itself a VT_ERROR value and would otherwise
  // be copied or converted like a real argument.
  if (IsOmitted(arg)) {
    if (!param.IsOptional()) return DISP_E_PARAMNOTOPTIONAL;
    out = MissingArgument();
    return S_OK;
  }
  if (param.IsByRef()) {
    // The caller's variable is not converted, so its type must match exactly: a VT_I4 parameter
    // takes VT_BYREF | VT_I4 but not VT_BYREF | VT_I2, while a VT_VARIANT parameter takes a
    // reference of any type.
    const bool matches = param.type == VT_VARIANT ? (arg.vt & VT_BYREF) != 0 : arg.vt == (VT_BYREF | param.type);
    if (!matches || !arg.byref) return DISP_E_TYPEMISMATCH;
    return VariantCopy(&out, &arg);
  }
  if (param.type == VT_VARIANT) return VariantCopy(&out, &arg);
  const HRESULT hr = VariantChangeType(&out, &arg, 0, param.type);
  if (hr == DISP_E_BADVARTYPE || hr == E_INVALIDARG) return DISP_E_TYPEMISMATCH;
  return hr;
}

HRESULT CheckNamedArguments(const DISPPARAMS& params, bool put) {
  if (params.cNamedArgs == 0) return S_OK;
  // A put may name its value. One that names nothing is accepted too, and Gather reads the value
  // from rgvarg[0] in both cases.
  if (put && params.cNamedArgs == 1 && params.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT) return S_OK;
  return DISP_E_NONAMEDARGS;
}

void FillException(HRESULT code, EXCEPINFO& exception) {
  exception.scode = code;
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.GetAddressOf()) != S_OK || !info) return;
  info->GetSource(&exception.bstrSource);
  info->GetDescription(&exception.bstrDescription);
}

}  // namespace

DispatchTable::DispatchTable(std::span<const MemberDesc> members, REFIID iid)
    : members_(members.begin(), members.end()), iid_(iid) {
  // A failed creation leaves typeInfo_ null; name lookup and calls still work from members_, and
  // GetTypeInfo answers E_OUTOFMEMORY.
  TableTypeInfo::Create(members_, iid_, &typeInfo_);
}

DispatchTable::~DispatchTable() {
  if (typeInfo_) typeInfo_->Release();
}

HRESULT DispatchTable::GetTypeInfo(uint32_t index, ITypeInfo** info) const {
  if (!info) return E_POINTER;
  *info = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  if (!typeInfo_) return E_OUTOFMEMORY;
  *info = typeInfo_;
  typeInfo_->AddRef();
  return S_OK;
}

HRESULT DispatchTable::GetIDsOfNames(REFIID iid, OLECHAR** names, uint32_t count, DISPID* ids) const {
  if (!(iid == GUID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  return IdsOfNamesIn(members_, names, count, ids);
}

// A function serves a call whose flags include its invoke kind; a variable is read for a get or
// a method call and written for a put (by reference when only that is asked or its type is one).
const MemberDesc* DispatchTable::Select(DISPID id, uint16_t flags, uint16_t& served, size_t& row) const {
  // Rows may share an id, such as a property's get and put functions, so the search goes on past a
  // row that does not serve the flags. The index must match the component's own table, since
  // DispatchObject picks the handler by it.
  for (size_t i = 0; i < members_.size(); ++i) {
    const MemberDesc& m = members_[i];
    if (m.memid != id) continue;
    served = 0;
    if (m.IsFunction())
      served = (m.invkind & flags) ? m.invkind : 0;
    else if (flags & PutKinds)
      served = ((flags & INVOKE_PROPERTYPUTREF) && (!(flags & INVOKE_PROPERTYPUT) || m.HasReferenceType()))
                   ? INVOKE_PROPERTYPUTREF
                   : INVOKE_PROPERTYPUT;
    else if (flags & (INVOKE_FUNC | INVOKE_PROPERTYGET))
      served = INVOKE_PROPERTYGET;
    if (served) {
      row = i;
      return &m;
    }
  }
  return nullptr;
}

HRESULT DispatchTable::Prepare(DISPID id, REFIID iid, uint16_t flags, const DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, uint32_t* argError, DispatchCall& call, size_t& row) const {
  if (result) VariantInit(result);
  if (exception) *exception = EXCEPINFO{};
  if (!(iid == GUID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  const DISPPARAMS none;
  const DISPPARAMS& p = params ? *params : none;
  if ((p.cArgs && !p.rgvarg) || p.cNamedArgs > p.cArgs || (p.cNamedArgs && !p.rgdispidNamedArgs)) return E_INVALIDARG;
  uint16_t served = 0;
  const MemberDesc* member = Select(id, flags, served, row);
  if (!member) return DISP_E_MEMBERNOTFOUND;
  call.member_ = member;
  call.invokeKind_ = served;
  if (result) call.result_ = result;
  return Gather(*member, served, p, call, argError);
}

HRESULT DispatchTable::Gather(const MemberDesc& member, uint16_t served, const DISPPARAMS& p, DispatchCall& call,
                              uint32_t* argError) {
  const bool put = (served & PutKinds) != 0;
  if (HRESULT hr = CheckNamedArguments(p, put); Failed(hr)) return hr;
  std::span<const ParamDesc> declared = member.Params();
  ParamDesc valueParam{member.type, 0};
  // A put function declares its value as the last parameter, so that one is split off from the
  // positional ones. Otherwise the value is converted to the member's own type.
  if (put && member.IsFunction() && !declared.empty()) {
    valueParam = declared.back();
    declared = declared.first(declared.size() - 1);
  }
  if (put && p.cArgs == 0) return DISP_E_PARAMNOTOPTIONAL;
  const size_t positional = p.cArgs - (put ? 1 : 0);
  const bool varArgs = member.TakesVarArgs() && !put && !declared.empty();
  if (positional > declared.size() && !varArgs) return DISP_E_BADPARAMCOUNT;
  // A variable argument list may also be empty: its last declared parameter is not required.
  const size_t wanted = std::max(positional, declared.size() - (varArgs ? 1 : 0));
  for (size_t i = 0; i < wanted; ++i) {
    // Surplus variable arguments reuse the last declared parameter: with two declared and four
    // passed, indexes 2 and 3 use declared[1]. With nothing declared, wanted is 0 and the loop
    // does not run.
    const ParamDesc& param = declared[std::min(i, declared.size() - 1)];
    VARIANT converted;
    if (i >= positional) {
      if (!param.IsOptional()) return DISP_E_PARAMNOTOPTIONAL;
      call.args_.push_back(MissingArgument());
      continue;
    }
    // rgvarg runs backwards: of three arguments the first declared one is rgvarg[2]. In a put
    // rgvarg[0] is the value, so the two positional ones come from 2 and 1.
    const uint32_t at = p.cArgs - 1 - static_cast<uint32_t>(i);
    if (HRESULT hr = ConvertArgument(p.rgvarg[at], param, converted); Failed(hr)) {
      if (argError) *argError = at;
      return hr;
    }
    call.args_.push_back(converted);
  }
  if (!put) return S_OK;
  VARIANT value;
  if (HRESULT hr = ConvertArgument(p.rgvarg[0], valueParam, value); Failed(hr)) {
    if (argError) *argError = 0;
    return hr;
  }
  call.args_.push_back(value);
  return S_OK;
}

HRESULT DispatchTable::Finish(HRESULT handled, DispatchCall& call, EXCEPINFO* exception) {
  if (Succeeded(handled)) return handled;
  VariantClear(call.result_);
  constexpr uint32_t DispatchFacility = 0x80020000u;
  const bool dispatchCode = (static_cast<uint32_t>(handled) & 0xFFFF0000u) == DispatchFacility;
  // DISP_E_TYPEMISMATCH (0x80020005) is returned as it is, while E_INVALIDARG (0x80070057) becomes
  // DISP_E_EXCEPTION with the original code in scode. DISP_E_EXCEPTION says nothing of the cause,
  // so E_FAIL goes into scode for it.
  if (dispatchCode && handled != DISP_E_EXCEPTION) return handled;
  if (exception) FillException(handled == DISP_E_EXCEPTION ? E_FAIL : handled, *exception);
  return DISP_E_EXCEPTION;
}

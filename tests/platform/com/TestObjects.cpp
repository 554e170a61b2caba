/*
 * Provides the helpers that the tests share: objects with a visible reference count, a sink that
 * records events, and a builder that turns table rows into dispatch arguments.
 */
#include "TestObjects.h"
#include <algorithm>

HRESULT TrackedObject::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(iid == IID_IUnknown)) return E_NOINTERFACE;
  *object = this;
  AddRef();
  return S_OK;
}

// Each accepted id gets the IDispatch pointer, since event interfaces are called through Invoke.
HRESULT RecordingSink::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  const bool answered = iid == IID_IUnknown || std::find(answers_.begin(), answers_.end(), iid) != answers_.end();
  if (!answered) return E_NOINTERFACE;
  *object = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

HRESULT RecordingSink::GetTypeInfoCount(uint32_t* count) {
  if (count) *count = 0;
  return S_OK;
}

HRESULT RecordingSink::GetTypeInfo(uint32_t, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

// The call is recorded before onInvoke runs, so the hook sees it and can still change the answer.
// Arguments are copied shallowly; texts and objects in them are valid only while the caller keeps
// them.
HRESULT RecordingSink::Invoke(DISPID id, REFIID, LCID, uint16_t, DISPPARAMS* params, VARIANT*, EXCEPINFO*, uint32_t*) {
  Call call{id, {}};
  if (params) call.args.assign(params->rgvarg, params->rgvarg + params->cArgs);
  // Arguments arrive reversed, so the last element is the first declared one.
  if (!call.args.empty() && call.args.back().vt == VT_I4) firstArgs.push_back(call.args.back().lVal);
  calls.push_back(std::move(call));
  if (onInvoke) onInvoke(*this);
  return answer;
}

VARIANT MakeArg(const ArgSpec& spec) {
  VARIANT v;
  switch (spec.kind) {
    case ArgSpec::I4: v.vt = VT_I4; v.lVal = spec.i; break;
    case ArgSpec::R8: v.vt = VT_R8; v.dblVal = spec.d; break;
    case ArgSpec::Text: v.vt = VT_BSTR; v.bstrVal = SysAllocString(spec.text); break;
    // This error code is how Automation marks an optional argument as omitted.
    case ArgSpec::Omitted: v.vt = VT_ERROR; v.scode = DISP_E_PARAMNOTFOUND; break;
    case ArgSpec::Empty: break;
  }
  return v;
}

// Declared (2, 3) is stored as 3, 2. The data pointer is taken after the last push_back, because
// growth would move the array.
CallArgs::CallArgs(std::initializer_list<ArgSpec> declaredOrder, bool namedPut) {
  for (auto it = std::rbegin(declaredOrder); it != std::rend(declaredOrder); ++it) args_.push_back(MakeArg(*it));
  params_.rgvarg = args_.empty() ? nullptr : args_.data();
  params_.cArgs = static_cast<uint32_t>(args_.size());
  if (namedPut) {
    // The name applies to the first stored element, which is the last declared argument.
    params_.rgdispidNamedArgs = &named_;
    params_.cNamedArgs = 1;
  }
}

CallArgs::~CallArgs() {
  for (VARIANT& v : args_) VariantClear(&v);
}

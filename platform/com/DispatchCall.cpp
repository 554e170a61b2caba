/*
 * Gives a dispatch method typed access to its arguments and result. The value getters go through
 * Read, which converts into a separate VARIANT and leaves the stored argument unchanged; a missing
 * or unconvertible argument yields zero, false or empty text. The setters clear the previous
 * result before storing the new one.
 */
#include "platform/com/DispatchCall.h"

DispatchCall::~DispatchCall() {
  for (VARIANT& arg : args_) VariantClear(&arg);
  VariantClear(&scratch_);
}

bool DispatchCall::IsMissing(size_t index) const {
  if (index >= args_.size()) return true;
  const VARIANT& arg = args_[index];
  // An omitted optional argument arrives in its position as this error value, so it is treated
  // like an index past the end.
  return arg.vt == VT_ERROR && arg.scode == DISP_E_PARAMNOTFOUND;
}

bool DispatchCall::Read(size_t index, VARTYPE vt, VARIANT& out) const {
  if (IsMissing(index)) return false;
  return Succeeded(VariantChangeType(&out, &args_[index], 0, vt));
}

int32_t DispatchCall::IntArg(size_t index) const {
  VARIANT v;
  // A 0 may also be a real argument; IsMissing tells an omitted one apart.
  return Read(index, VT_I4, v) ? v.lVal : 0;
}

double DispatchCall::RealArg(size_t index) const {
  VARIANT v;
  return Read(index, VT_R8, v) ? v.dblVal : 0.0;
}

bool DispatchCall::BoolArg(size_t index) const {
  VARIANT v;
  return Read(index, VT_BOOL, v) && v.boolVal != VARIANT_FALSE;
}

std::u16string DispatchCall::TextArg(size_t index) const {
  VARIANT v;
  if (!Read(index, VT_BSTR, v)) return {};
  std::u16string text = BstrToText(v.bstrVal);
  // The conversion allocated this BSTR for v, so it is freed once its text has been copied.
  VariantClear(&v);
  return text;
}

IDispatch* DispatchCall::DispatchArg(size_t index) const {
  if (IsMissing(index)) return nullptr;
  const VARIANT& arg = args_[index];
  // The pointer is borrowed: no reference is added, so a caller that keeps it must take its own.
  return arg.vt == VT_DISPATCH ? arg.pdispVal : nullptr;
}

IUnknown* DispatchCall::UnknownArg(size_t index) const {
  if (IsMissing(index)) return nullptr;
  const VARIANT& arg = args_[index];
  // IDispatch derives from IUnknown and the union members share storage, so punkVal is readable
  // for both types.
  return (arg.vt == VT_UNKNOWN || arg.vt == VT_DISPATCH) ? arg.punkVal : nullptr;
}

void DispatchCall::SetResult(int32_t value) {
  VariantClear(result_);
  result_->vt = VT_I4;
  result_->lVal = value;
}

void DispatchCall::SetResult(double value) {
  VariantClear(result_);
  result_->vt = VT_R8;
  result_->dblVal = value;
}

void DispatchCall::SetResultBool(bool value) {
  VariantClear(result_);
  result_->vt = VT_BOOL;
  result_->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void DispatchCall::SetResultText(std::u16string_view value) {
  VariantClear(result_);
  result_->bstrVal = BstrFromText(value);
  // When allocation fails the result becomes empty rather than a BSTR with a null pointer.
  result_->vt = result_->bstrVal ? VT_BSTR : VT_EMPTY;
}

void DispatchCall::SetResultObject(IDispatch* object) {
  VariantClear(result_);
  result_->vt = VT_DISPATCH;
  result_->pdispVal = object;
  // The result owns a reference of its own, which clearing the VARIANT gives back.
  if (object) object->AddRef();
}

void DispatchCall::SetResultUnknown(IUnknown* object) {
  VariantClear(result_);
  result_->vt = VT_UNKNOWN;
  result_->punkVal = object;
  if (object) object->AddRef();
}

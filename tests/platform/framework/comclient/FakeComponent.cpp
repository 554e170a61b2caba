/*
 * Implements the components that the late-bound call tests are run against. A static table ties
 * each name, dispatch id and declared type to a handler, which reads its arguments from the
 * DispatchCall and puts its result there. Handlers also store the invoke kind, argument type or
 * value in public fields that the tests read afterwards. Two small objects at the end stand for
 * holders that cannot be called: one without IDispatch, one without type information.
 */
#include "FakeComponent.h"
#include <array>

std::span<const DispatchMember<FakeComponent>> FakeComponent::DispatchMembers() {
  using F = FakeComponent;
  // Static, so the returned span stays valid after the function ends. The size has to follow the
  // number of rows. A property's get and put rows share one dispatch id and one handler, which
  // tells them apart with IsPut; Child is listed with a put by reference and no plain put, and
  // Sink with a put alone.
  static constexpr std::array<DispatchMember<F>, 19> members = {{
      {PropertyGet(u"Value", DISPID_VALUE, VT_I4), &F::Value},
      {PropertyPut(u"Value", DISPID_VALUE, VT_I4), &F::Value},
      {PropertyGet(u"Name", 2, VT_BSTR), &F::Name},
      {PropertyPut(u"Name", 2, VT_BSTR), &F::Name},
      {PropertyGet(u"Child", 3, VT_DISPATCH), &F::Child},
      {PropertyPutRef(u"Child", 3, VT_DISPATCH), &F::Child},
      {Method(u"Add", 4, VT_I4, {Param(VT_I4), Param(VT_I4, ParamOptional)}), &F::Add},
      {Method(u"Sum", 5, VT_I4, {Param(VT_I4)}, ArgumentList::Variable), &F::Sum},
      {Variable(u"Count", 6, VT_I4), &F::Count},
      {Variable(u"Link", 7, VT_DISPATCH), &F::Link},
      {Method(u"Twice", 8, VT_I4, {Param(VT_I4, ParamByRef)}), &F::Twice},
      {Method(u"Raise", 9, VT_EMPTY, {Param(VT_I4)}), &F::Raise},
      {Method(u"Go", 10, VT_I4), &F::Go},
      {PropertyGet(u"Flag", 11, VT_BOOL), &F::Flag},
      {PropertyPut(u"Flag", 11, VT_BOOL), &F::Flag},
      {PropertyGet(u"Text", 12, VT_BSTR), &F::Text},
      {Method(u"Holder", 13, VT_EMPTY, {Param(VT_UNKNOWN)}), &F::Holder},
      {Method(u"Any", 14, VT_EMPTY, {Param(VT_VARIANT, ParamOptional)}), &F::Any},
      {PropertyPut(u"Sink", 15, VT_I4), &F::Sink},
  }};
  return members;
}

HRESULT FakeComponent::Value(DispatchCall& call) {
  invokeKind = call.InvokeKind();
  if (call.IsPut())
    value = call.IntArg(0);
  else
    call.SetResult(value);
  return S_OK;
}

HRESULT FakeComponent::Name(DispatchCall& call) {
  if (call.IsPut())
    name = call.TextArg(0);
  else
    call.SetResultText(name);
  return S_OK;
}

HRESULT FakeComponent::Child(DispatchCall& call) {
  invokeKind = call.InvokeKind();
  if (call.IsPut()) {
    // Recorded before the interface is taken, so a test can see in which form the argument
    // arrived.
    argType = call.Arg(0).vt;
    child = ComPtr<IDispatch>(call.DispatchArg(0));
  } else {
    call.SetResultObject(child.Get());
  }
  return S_OK;
}

// The second parameter is optional, and the tests rely on it reading as 0 when left out.
HRESULT FakeComponent::Add(DispatchCall& call) {
  call.SetResult(call.IntArg(0) + call.IntArg(1));
  return S_OK;
}

HRESULT FakeComponent::Sum(DispatchCall& call) {
  int32_t sum = 0;
  // The count is that of the arguments actually passed, so an empty list gives 0.
  for (size_t i = 0; i < call.ArgCount(); ++i) sum += call.IntArg(i);
  call.SetResult(sum);
  return S_OK;
}

HRESULT FakeComponent::Count(DispatchCall& call) {
  invokeKind = call.InvokeKind();
  if (call.IsPut())
    count = call.IntArg(0);
  else
    call.SetResult(count);
  return S_OK;
}

HRESULT FakeComponent::Link(DispatchCall& call) {
  invokeKind = call.InvokeKind();
  if (call.IsPut())
    link = ComPtr<IDispatch>(call.DispatchArg(0));
  else
    call.SetResultObject(link.Get());
  return S_OK;
}

HRESULT FakeComponent::Twice(DispatchCall& call) {
  argType = call.Arg(0).vt;
  // Reading through plVal relies on the table declaring this parameter as a VT_I4 by reference.
  argValue = *call.Arg(0).plVal;
  call.SetResult(argValue * 2);
  return S_OK;
}

// The argument itself becomes the HRESULT, which lets a test produce any failure it wants from
// inside a call.
HRESULT FakeComponent::Raise(DispatchCall& call) { return call.IntArg(0); }

HRESULT FakeComponent::Go(DispatchCall& call) {
  invokeKind = call.InvokeKind();
  call.SetResult(int32_t{42});
  return S_OK;
}

HRESULT FakeComponent::Flag(DispatchCall& call) {
  if (call.IsPut()) {
    argType = call.Arg(0).vt;
    flag = call.BoolArg(0);
  } else {
    call.SetResultBool(flag);
  }
  return S_OK;
}

HRESULT FakeComponent::Text(DispatchCall& call) {
  call.SetResultText(u"abc");
  return S_OK;
}

HRESULT FakeComponent::Holder(DispatchCall& call) {
  argType = call.Arg(0).vt;
  held = ComPtr<IUnknown>(call.UnknownArg(0));
  return S_OK;
}

HRESULT FakeComponent::Any(DispatchCall& call) {
  argType = call.Arg(0).vt;
  // Reads lVal just when the tag says VT_I4. For other kinds 0 is stored, so no number from an
  // earlier call is left standing.
  argValue = call.Arg(0).vt == VT_I4 ? call.Arg(0).lVal : 0;
  return S_OK;
}

// Writes the same field as Value.
HRESULT FakeComponent::Sink(DispatchCall& call) {
  value = call.IntArg(0);
  return S_OK;
}

HRESULT PlainObject::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // The out pointer is already null at this point, as COM requires of a refused query.
  if (iid != IID_IUnknown) return E_NOINTERFACE;
  *object = this;
  AddRef();
  return S_OK;
}

uint32_t PlainObject::Release() {
  // The count is copied to a local because count_ no longer exists after delete this.
  const uint32_t left = --count_;
  if (left == 0) delete this;
  return left;
}

HRESULT UntypedDispatch::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // Both interfaces are answered with the same IDispatch pointer, so the object keeps a single
  // identity.
  if (iid != IID_IUnknown && iid != IID_IDispatch) return E_NOINTERFACE;
  *object = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

uint32_t UntypedDispatch::Release() {
  const uint32_t left = --count_;
  if (left == 0) delete this;
  return left;
}

// A count of 0 is how a dispatch object says that it has no type information.
HRESULT UntypedDispatch::GetTypeInfoCount(uint32_t* count) {
  if (!count) return E_INVALIDARG;
  *count = 0;
  return S_OK;
}

HRESULT UntypedDispatch::GetTypeInfo(uint32_t, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

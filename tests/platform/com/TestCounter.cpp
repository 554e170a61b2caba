/*
 * Implements the component that the dispatch, type info and error tests call. A static table pairs
 * each member's description with a handler; a call is matched against the description, and the
 * handler then reads its arguments from a DispatchCall and stores its result there. Handlers work
 * on a few plain fields, and two of them serve two members each. A module-wide count of instances
 * lets tests detect leaks.
 */
#include "TestCounter.h"
#include <array>

namespace {
std::atomic<int> liveObjects{0};
}

// The table is static, so the returned span stays valid after the call. The declared types decide
// the conversions, which is why handlers read arguments without checking types. The array size has
// to follow the number of rows: a larger one would add blank members at the end.
std::span<const DispatchMember<TestCounter>> TestCounter::DispatchMembers() {
  static constexpr std::array<DispatchMember<TestCounter>, 15> members = {{
      {PropertyGet(u"Value", counter::Value, VT_I4), &TestCounter::GetValue},
      {PropertyPut(u"Value", counter::Value, VT_I4), &TestCounter::PutValue},
      {PropertyGet(u"Name", counter::Name, VT_BSTR), &TestCounter::GetName},
      {PropertyPut(u"Name", counter::Name, VT_BSTR), &TestCounter::PutName},
      {PropertyGet(u"Child", counter::Child, VT_DISPATCH), &TestCounter::GetChild},
      {PropertyPutRef(u"Child", counter::Child, VT_DISPATCH), &TestCounter::PutRefChild},
      {Method(u"Add", counter::Add, VT_I4, {Param(VT_I4), Param(VT_I4, ParamOptional)}), &TestCounter::Add},
      {Method(u"Sum", counter::Sum, VT_I4, {Param(VT_I4)}, ArgumentList::Variable), &TestCounter::Sum},
      {Method(u"Fail", counter::Fail, VT_EMPTY), &TestCounter::Fail},
      {Variable(u"Count", counter::Count, VT_I4), &TestCounter::AccessCount},
      {Method(u"Twice", counter::Twice, VT_EMPTY, {Param(VT_I4, ParamByRef)}), &TestCounter::Twice},
      {Method(u"Fire", counter::Fire, VT_BOOL), &TestCounter::FireValue},
      {PropertyGet(u"Item", counter::Item, VT_I4, {Param(VT_BSTR)}), &TestCounter::Item},
      {Method(u"Reset", 11, VT_EMPTY, {Param(VT_VARIANT, ParamOptional)}), &TestCounter::PutValue},
      {Method(u"Holder", 12, VT_EMPTY, {Param(VT_UNKNOWN)}), &TestCounter::PutRefChild},
  }};
  return members;
}

TestCounter::TestCounter() : events_(this, DIID_TestCounterEvents) { ++liveObjects; }
TestCounter::~TestCounter() { --liveObjects; }

int TestCounter::LiveObjects() { return liveObjects.load(); }

// Enumeration is not offered, but the out pointer is still cleared. Callers reach the event source
// through FindConnectionPoint.
HRESULT TestCounter::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (!points) return E_POINTER;
  *points = nullptr;
  return E_NOTIMPL;
}

HRESULT TestCounter::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  return FindConnectionPointAmong({&events_}, iid, point);
}

HRESULT TestCounter::GetValue(DispatchCall& call) {
  call.SetResult(value_);
  return S_OK;
}

// Also serves Reset, whose optional value defaults to zero.
HRESULT TestCounter::PutValue(DispatchCall& call) {
  // The value is the last argument, index 0 when there is one. This relies on at least one
  // argument being present, so a put without a value has to be refused before the handler runs.
  value_ = call.IntArg(call.ArgCount() - 1);
  return S_OK;
}

HRESULT TestCounter::GetName(DispatchCall& call) {
  call.SetResultText(name_);
  return S_OK;
}

HRESULT TestCounter::PutName(DispatchCall& call) {
  name_ = call.TextArg(0);
  return S_OK;
}

HRESULT TestCounter::GetChild(DispatchCall& call) {
  call.SetResultObject(child_.Get());
  return S_OK;
}

// Also serves Holder, which takes any object and keeps its dispatch interface, if any.
HRESULT TestCounter::PutRefChild(DispatchCall& call) {
  // Released first, so a null argument or an object without IDispatch leaves the property empty
  // instead of keeping the old child.
  child_.Reset();
  // The reference added by a successful query is the one child_ keeps.
  if (IUnknown* object = call.UnknownArg(0)) object->QueryInterface(IID_IDispatch, child_.GetVoidAddressOf());
  return S_OK;
}

// A left-out second argument reads as zero, so Add with only 7 gives 7.
HRESULT TestCounter::Add(DispatchCall& call) {
  call.SetResult(call.IntArg(0) + call.IntArg(1));
  return S_OK;
}

// Runs over the arguments actually passed; with none the sum is 0.
HRESULT TestCounter::Sum(DispatchCall& call) {
  int32_t sum = 0;
  for (size_t i = 0; i < call.ArgCount(); ++i) sum += call.IntArg(i);
  call.SetResult(sum);
  return S_OK;
}

HRESULT TestCounter::Fail(DispatchCall&) {
  return ReportError(E_INVALIDARG, IID_ITestCounter, u"TestCounter", u"the counter refuses");
}

// A variable has a single table row for reading and writing, so the handler asks which of the two
// is wanted.
HRESULT TestCounter::AccessCount(DispatchCall& call) {
  if (call.IsPut())
    count_ = call.IntArg(0);
  else
    call.SetResult(count_);
  return S_OK;
}

// plVal points at the caller's integer, so the change is visible there without a result.
HRESULT TestCounter::Twice(DispatchCall& call) {
  *call.Arg(0).plVal *= 2;
  return S_OK;
}

HRESULT TestCounter::FireValue(DispatchCall& call) {
  std::array<VARIANT, 2> args;
  args[0].vt = VT_I4;
  args[0].lVal = value_;
  args[1].vt = VT_BSTR;
  args[1].bstrVal = BstrFromText(name_);
  const HRESULT hr = events_.Fire(counter::ValueEvent, args);
  // Frees the text only after the sinks have been called with it; the integer needs no clearing.
  VariantClear(&args[1]);
  // A failed event is reported as a false result, while the method itself succeeds.
  call.SetResultBool(Succeeded(hr));
  return S_OK;
}

// The result is the length of the index text, so "three" gives 5.
HRESULT TestCounter::Item(DispatchCall& call) {
  call.SetResult(static_cast<int32_t>(call.TextArg(0).size()));
  return S_OK;
}

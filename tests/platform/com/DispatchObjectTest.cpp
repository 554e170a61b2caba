/*
 * Drives a reference-counted TestCounter through IDispatch and checks what a late-bound caller
 * sees: result codes, converted values, reported argument positions and ownership. The fixture
 * makes a fresh counter for each test and demands at the end that no instance is left alive, so a
 * leaked reference fails the test that leaked it. Arguments are written in declared order and
 * reversed by CallArgs, which is why reported positions count from the last argument. Tests that
 * pass object pointers or a by-reference integer build their DISPPARAMS by hand instead.
 */
#include <gtest/gtest.h>
#include "TestCounter.h"
#include "TestObjects.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ComPtr.h"

namespace {

using A = ArgSpec;

class DispatchObjectTest : public testing::Test {
protected:
  // Gives back the reference held since construction. If a test kept an extra one on the counter
  // or on a child, the live count stays above zero here.
  void TearDown() override {
    counter_->Release();
    EXPECT_EQ(TestCounter::LiveObjects(), 0);
  }

  // The arguments arrive as a temporary that lives until the caller's full expression ends, so the
  // pointer from Params() stays valid for the whole call and the VARIANTs are cleared after it.
  HRESULT Invoke(DISPID id, uint16_t flags, CallArgs&& args, VARIANT* result = nullptr, uint32_t* argError = nullptr,
                 EXCEPINFO* exception = nullptr) {
    return counter_->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, flags, args.Params(), result, exception, argError);
  }
  // Reads an integer property. The result owns nothing when it is an I4, so it is not cleared.
  int32_t GetInt(DISPID id, CallArgs&& args = CallArgs({})) {
    VARIANT result;
    EXPECT_EQ(Invoke(id, DISPATCH_PROPERTYGET, std::move(args), &result), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    return result.lVal;
  }

  TestCounter* counter_ = new TestCounter();
};

// The argument list does not own its elements. Their backing arrays last as long as the
// namespace-scope table that is initialized with them, so a row can be read at run time.
struct InvokeCase {
  const char* label;
  DISPID id;
  uint16_t flags;
  std::initializer_list<ArgSpec> args;
  // True passes the last declared argument under the name DISPID_PROPERTYPUT, as a property put
  // requires.
  bool namedPut;
  HRESULT hr;
  int32_t result;    // an I4 result on success
  // Otherwise an index into the reversed argument array: with two arguments, 1 is the first
  // declared and 0 the second.
  int64_t argError;  // -1: not written
};

const InvokeCase InvokeCases[] = {
    {"unknown id", 99, DISPATCH_METHOD, {}, false, DISP_E_MEMBERNOTFOUND, 0, -1},
    {"method as put", counter::Add, DISPATCH_PROPERTYPUT, {A{A::I4, 1}}, true, DISP_E_MEMBERNOTFOUND, 0, -1},
    {"get as method", counter::Value, DISPATCH_METHOD, {}, false, DISP_E_MEMBERNOTFOUND, 0, -1},
    {"method or get", counter::Value, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, false, S_OK, 0, -1},
    {"both arguments", counter::Add, DISPATCH_METHOD, {A{A::I4, 2}, A{A::I4, 3}}, false, S_OK, 5, -1},
    {"text converted", counter::Add, DISPATCH_METHOD, {A{A::Text, 0, 0, u"40"}, A{A::R8, 0, 2.4}}, false, S_OK, 42, -1},
    {"optional left out", counter::Add, DISPATCH_METHOD, {A{A::I4, 7}}, false, S_OK, 7, -1},
    {"optional omitted", counter::Add, DISPATCH_METHOD, {A{A::I4, 7}, A{A::Omitted}}, false, S_OK, 7, -1},
    {"too many", counter::Add, DISPATCH_METHOD, {A{A::I4, 1}, A{A::I4, 2}, A{A::I4, 3}}, false, DISP_E_BADPARAMCOUNT, 0, -1},
    {"required left out", counter::Add, DISPATCH_METHOD, {}, false, DISP_E_PARAMNOTOPTIONAL, 0, -1},
    {"required omitted", counter::Add, DISPATCH_METHOD, {A{A::Omitted}, A{A::I4, 1}}, false, DISP_E_PARAMNOTOPTIONAL, 0, 1},
    {"mismatch", counter::Add, DISPATCH_METHOD, {A{A::I4, 1}, A{A::Text, 0, 0, u"x"}}, false, DISP_E_TYPEMISMATCH, 0, 0},
    {"overflow", counter::Add, DISPATCH_METHOD, {A{A::R8, 0, 3e10}, A{A::I4, 1}}, false, DISP_E_OVERFLOW, 0, 1},
    {"named in a method", counter::Add, DISPATCH_METHOD, {A{A::I4, 1}}, true, DISP_E_NONAMEDARGS, 0, -1},
    {"no variable arguments", counter::Sum, DISPATCH_METHOD, {}, false, S_OK, 0, -1},
    {"many variable arguments", counter::Sum, DISPATCH_METHOD,
     {A{A::I4, 1}, A{A::I4, 2}, A{A::I4, 3}, A{A::I4, 4}, A{A::I4, 5}, A{A::I4, 6}, A{A::I4, 7}, A{A::I4, 8},
      A{A::I4, 9}, A{A::Text, 0, 0, u"10"}},
     false, S_OK, 55, -1},
    {"variable argument mismatch", counter::Sum, DISPATCH_METHOD, {A{A::I4, 1}, A{A::Text, 0, 0, u"a"}}, false,
     DISP_E_TYPEMISMATCH, 0, 0},
    {"put without value", counter::Value, DISPATCH_PROPERTYPUT, {}, false, DISP_E_PARAMNOTOPTIONAL, 0, -1},
    {"put value mismatch", counter::Value, DISPATCH_PROPERTYPUT, {A{A::Text, 0, 0, u"ten"}}, true, DISP_E_TYPEMISMATCH, 0, 0},
    {"put with extra index", counter::Value, DISPATCH_PROPERTYPUT, {A{A::I4, 1}, A{A::I4, 2}}, true, DISP_E_BADPARAMCOUNT, 0, -1},
    {"indexed get", counter::Item, DISPATCH_PROPERTYGET, {A{A::Text, 0, 0, u"three"}}, false, S_OK, 5, -1},
    {"index left out", counter::Item, DISPATCH_PROPERTYGET, {}, false, DISP_E_PARAMNOTOPTIONAL, 0, -1},
    {"by value for by reference", counter::Twice, DISPATCH_METHOD, {A{A::I4, 1}}, false, DISP_E_TYPEMISMATCH, 0, 0},
    {"putref of a number", counter::Child, DISPATCH_PROPERTYPUTREF, {A{A::I4, 1}}, true, DISP_E_TYPEMISMATCH, 0, 0},
    {"putref of nothing", counter::Child, DISPATCH_PROPERTYPUTREF, {A{A::Empty}}, true, S_OK, 0, -1},
    {"variable read", counter::Count, DISPATCH_PROPERTYGET, {}, false, S_OK, 0, -1},
    {"variable read by call", counter::Count, DISPATCH_METHOD, {}, false, S_OK, 0, -1},
    {"variable with argument", counter::Count, DISPATCH_PROPERTYGET, {A{A::I4, 1}}, false, DISP_E_BADPARAMCOUNT, 0, -1},
};

TEST_F(DispatchObjectTest, InvokeChecksAndConvertsArgumentsFromTheTable) {
  for (const InvokeCase& c : InvokeCases) {
    SCOPED_TRACE(c.label);
    VARIANT result;
    result.vt = VT_I4;  // zeroed on entry
    // A marker outside the positions used in the table, so an untouched value can be told from a
    // reported index 0.
    uint32_t argError = 0xDEADu;
    const HRESULT hr = Invoke(c.id, c.flags, CallArgs(c.args, c.namedPut), &result, &argError);
    ASSERT_EQ(hr, c.hr);
    // Handlers that set no result, such as the putref of Child, give no I4, so there is no number
    // to compare.
    if (Succeeded(hr) && result.vt == VT_I4) {
      EXPECT_EQ(result.lVal, c.result);
    }
    // The type was preset to VT_I4, so finding VT_EMPTY shows that a failed call still reset the
    // result.
    if (Failed(hr)) {
      EXPECT_EQ(result.vt, VT_EMPTY);
    }
    EXPECT_EQ(static_cast<int64_t>(argError), c.argError < 0 ? 0xDEAD : c.argError);
    VariantClear(&result);
  }
}

// Puts values of a type other than the declared one and reads them back: the stored value must be
// the converted one, so the text "12" reads as 12 and the number 77 as text.
TEST_F(DispatchObjectTest, PropertiesAndVariablesKeepWhatIsPut) {
  ASSERT_EQ(Invoke(counter::Value, DISPATCH_PROPERTYPUT, CallArgs({A{A::Text, 0, 0, u"12"}}, true)), S_OK);
  EXPECT_EQ(GetInt(counter::Value), 12);
  // 4.5 lies midway between 4 and 5 and goes to the even 4; adding one half and truncating would
  // give 5.
  ASSERT_EQ(Invoke(counter::Count, DISPATCH_PROPERTYPUT, CallArgs({A{A::R8, 0, 4.5}}, true)), S_OK);
  EXPECT_EQ(GetInt(counter::Count), 4) << "rounded half to even";
  // Value is 12 at this point, so the 0 read next can only come from this call.
  ASSERT_EQ(Invoke(11, DISPATCH_METHOD, CallArgs({})), S_OK) << "Reset with its optional value left out";
  EXPECT_EQ(GetInt(counter::Value), 0);

  ASSERT_EQ(Invoke(counter::Name, DISPATCH_PROPERTYPUT, CallArgs({A{A::I4, 77}}, true)), S_OK);
  VARIANT name;
  ASSERT_EQ(Invoke(counter::Name, DISPATCH_PROPERTYGET, CallArgs({}), &name), S_OK);
  EXPECT_EQ(BstrToText(name.bstrVal), u"77");
  // The returned text is a BSTR owned by the caller and is freed here.
  VariantClear(&name);
}

// Follows the reference count of a child through a put, a get, a second put by way of Holder and a
// final clear. The live count shows whether the counter took exactly the references it later gives
// back.
TEST_F(DispatchObjectTest, ObjectArgumentsAreQueriedAndKeptWithOneReference) {
  auto* child = new TestCounter();
  VARIANT arg;
  arg.vt = VT_UNKNOWN;
  // The VARIANT borrows the pointer without AddRef, so it must not be passed to VariantClear,
  // which would release a reference it does not own. The child is offered as VT_UNKNOWN although
  // the property is declared VT_DISPATCH, so the call has to query for IDispatch.
  arg.punkVal = static_cast<IDispatch*>(child);
  DISPID named = DISPID_PROPERTYPUT;
  // The fields are the argument array, the named ids, the argument count and the named count. The
  // one argument is also the named put value.
  DISPPARAMS params{&arg, &named, 1, 1};
  ASSERT_EQ(counter_->Invoke(counter::Child, GUID_NULL, 0, DISPATCH_PROPERTYPUTREF, &params, nullptr, nullptr, nullptr), S_OK);
  VARIANT got;
  ASSERT_EQ(Invoke(counter::Child, DISPATCH_PROPERTYGET, CallArgs({}), &got), S_OK);
  ASSERT_EQ(got.vt, VT_DISPATCH);
  EXPECT_TRUE(IsSameComObject(got.pdispVal, static_cast<IDispatch*>(child)));
  // Releases the reference carried by the result; otherwise the child would outlive the checks
  // below.
  VariantClear(&got);

  // An IUnknown parameter takes a dispatch object as its IUnknown.
  arg.vt = VT_DISPATCH;
  // The same pointer is passed again with only its type tag changed, now as a plain positional
  // argument without a name.
  DISPPARAMS holder{&arg, nullptr, 1, 0};
  ASSERT_EQ(counter_->Invoke(12, GUID_NULL, 0, DISPATCH_METHOD, &holder, nullptr, nullptr, nullptr), S_OK);
  // Drops the test's own reference, leaving the one kept by the counter. The live objects are then
  // the counter and its child, which makes 2.
  child->Release();
  EXPECT_EQ(TestCounter::LiveObjects(), 2) << "the counter still holds its child";
  // An empty value puts no object, which releases the last reference to the child and destroys it.
  ASSERT_EQ(Invoke(counter::Child, DISPATCH_PROPERTYPUTREF, CallArgs({A{A::Empty}}, true)), S_OK);
  EXPECT_EQ(TestCounter::LiveObjects(), 1);
}

// The VARIANT carries the address of a local integer, so the doubling from 21 to 42 must show in
// the local itself and not in a converted copy.
TEST_F(DispatchObjectTest, ByReferenceParameterWritesThroughToTheCaller) {
  int32_t value = 21;
  VARIANT ref;
  ref.vt = VT_BYREF | VT_I4;
  ref.plVal = &value;
  DISPPARAMS params{&ref, nullptr, 1, 0};
  ASSERT_EQ(counter_->Invoke(counter::Twice, GUID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(value, 42);
}

// The handler's own failure code moves into scode, while Invoke returns the general
// DISP_E_EXCEPTION. The description and source are BSTRs that the caller must free.
TEST_F(DispatchObjectTest, ComponentFailureBecomesAnExceptionWithItsDescription) {
  EXCEPINFO exception;
  VARIANT result;
  ASSERT_EQ(Invoke(counter::Fail, DISPATCH_METHOD, CallArgs({}), &result, nullptr, &exception), DISP_E_EXCEPTION);
  EXPECT_EQ(exception.scode, E_INVALIDARG);
  EXPECT_EQ(BstrToText(exception.bstrDescription), u"the counter refuses");
  EXPECT_EQ(BstrToText(exception.bstrSource), u"TestCounter");
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrSource);
}

// The interface id argument of both calls is reserved and must be GUID_NULL; even the object's own
// IID_IDispatch is refused.
TEST_F(DispatchObjectTest, InvokeAndNamesRefuseAForeignInterfaceId) {
  CallArgs none({});
  EXPECT_EQ(counter_->Invoke(counter::Value, IID_IDispatch, 0, DISPATCH_PROPERTYGET, none.Params(), nullptr, nullptr, nullptr),
            DISP_E_UNKNOWNINTERFACE);
  OLECHAR name[] = u"Value";
  OLECHAR* names[] = {name};
  DISPID id = 5;
  EXPECT_EQ(counter_->GetIDsOfNames(IID_IDispatch, names, 1, 0, &id), DISP_E_UNKNOWNINTERFACE);
}

// The first name is looked up as a member and a second one as its parameter. With "Add" and "left"
// the call fails, yet the id of Add is still delivered and only the second slot is marked unknown.
TEST_F(DispatchObjectTest, GetIDsOfNamesIgnoresCaseAndMarksUnknownNames) {
  struct Case {
    std::u16string_view first;
    // Empty means that only one name is passed.
    std::u16string_view second;
    HRESULT hr;
    DISPID ids[2];
  };
  constexpr Case Cases[] = {
      {u"value", {}, S_OK, {counter::Value, DISPID_UNKNOWN}},
      {u"ADD", {}, S_OK, {counter::Add, DISPID_UNKNOWN}},
      {u"Count", {}, S_OK, {counter::Count, DISPID_UNKNOWN}},
      {u"Missing", {}, DISP_E_UNKNOWNNAME, {DISPID_UNKNOWN, DISPID_UNKNOWN}},
      {u"Add", u"left", DISP_E_UNKNOWNNAME, {counter::Add, DISPID_UNKNOWN}},
  };
  for (const Case& c : Cases) {
    // The call takes mutable, null-terminated strings, which a string_view does not provide.
    std::u16string first(c.first), second(c.second);
    OLECHAR* names[] = {first.data(), second.data()};
    const uint32_t count = c.second.empty() ? 1 : 2;
    // Starts from a value that no row expects, so the checks prove that ids are written even when
    // the lookup fails.
    DISPID ids[2] = {77, 77};
    EXPECT_EQ(counter_->GetIDsOfNames(GUID_NULL, names, count, 0, ids), c.hr);
    EXPECT_EQ(ids[0], c.ids[0]);
    if (count == 2) {
      EXPECT_EQ(ids[1], c.ids[1]);
    }
  }
}

// Asks for each interface in turn and compares identities. IConnectionPoint is refused because the
// event source is a separate object reached through the container, and the event interface because
// sinks implement it, not the counter.
TEST_F(DispatchObjectTest, QueryInterfaceAnswersItsInterfacesWithOneIdentity) {
  struct Case {
    IID iid;
    HRESULT hr;
  };
  const Case Cases[] = {{IID_IUnknown, S_OK},
                        {IID_IDispatch, S_OK},
                        {IID_ITestCounter, S_OK},
                        {IID_IConnectionPointContainer, S_OK},
                        {IID_ISupportErrorInfo, S_OK},
                        {IID_IConnectionPoint, E_NOINTERFACE},
                        {DIID_TestCounterEvents, E_NOINTERFACE}};
  // Several interfaces of the counter derive from IUnknown, so the cast names the one to convert
  // through.
  IUnknown* identity = static_cast<IDispatch*>(counter_);
  for (const Case& c : Cases) {
    // Declared inside the loop so that the reference from each successful query is released before
    // the next one.
    ComPtr<IUnknown> answer;
    ASSERT_EQ(counter_->QueryInterface(c.iid, answer.GetVoidAddressOf()), c.hr) << GuidToText(c.iid).size();
    if (Failed(c.hr)) {
      EXPECT_FALSE(answer);
      continue;
    }
    EXPECT_TRUE(IsSameComObject(answer.Get(), identity));
  }
  ComPtr<ISupportErrorInfo> support;
  ASSERT_EQ(counter_->QueryInterface(IID_ISupportErrorInfo, support.GetVoidAddressOf()), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_ITestCounter), S_OK);
  // S_FALSE is also a success code, so the exact value has to be compared.
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IClassFactory), S_FALSE);
  EXPECT_EQ(counter_->QueryInterface(IID_IDispatch, nullptr), E_POINTER);
}

}  // namespace

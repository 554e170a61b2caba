/*
 * Drives late-bound calls by member name against a FakeComponent and checks three things: what
 * reached the component, what came back, and which code was left in the holder. The fixture makes
 * a new component and holder for each test, so every case starts from the component's initial
 * values. Successful and failing calls are tables run as parameterized tests. Separate tests cover
 * by-reference parameters, object arguments, boolean and object results, and holders with nothing
 * to call.
 */
#include <gtest/gtest.h>
#include <vector>
#include "FakeComponent.h"
#include "platform/framework/comclient/ComObject.h"
#include "platform/framework/comclient/ComVariant.h"
#include "platform/framework/comclient/DispatchInvoke.h"

namespace {

using Access = DispatchAccess;

class DispatchInvokeTest : public testing::Test {
protected:
  void SetUp() override {
    fake_ = new FakeComponent;
    // The cast picks the interface that the holder is to keep.
    holder_.Hold(static_cast<IDispatch*>(fake_));
    fake_->Release();  // the holder's reference keeps it
  }

  // Not an owning pointer: it stays valid as long as holder_ keeps its reference, and lets tests
  // look at the component's fields directly.
  FakeComponent* fake_ = nullptr;
  ComObject holder_;
};

// A call that succeeds: the invoke kind the member was called with and the result.
struct BindingCase {
  const char* what;
  Access access;
  std::u16string_view member;
  // How many leading letters of signature describe no entry of args. With "CSnnn" and 3, the last
  // two letters belong to the arguments 2 and 3; with "CSn" and 2, the last one does.
  size_t skip;
  std::u16string_view signature;
  std::vector<DispatchArgument> args;
  uint16_t invokeKind;  // 0: not recorded by the member
  int32_t result;       // read as an integer
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BindingCase. Failing cases are then printed by description instead of as raw bytes.
void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.what; }

// The results follow from the component's starting values, 7 for Value and 3 for Count, and from
// what its methods compute. Add without its optional second argument gives 2 + 0 = 2, and Sum over
// 1, 2, 3, 4 gives 10. Puts return nothing, which reads as integer 0. Rows with invoke kind 0 call
// Add or Sum, which do not record how they were called.
const BindingCase BindingCases[] = {
    {"get of a property", Access::Get, u"Value", 0, u"", {}, DISPATCH_PROPERTYGET, 7},
    {"put of a property", Access::Put, u"Value", 2, u"CSn", {41}, DISPATCH_PROPERTYPUT, 0},
    {"names ignore ASCII case", Access::Put, u"vALUE", 2, u"CSn", {41}, DISPATCH_PROPERTYPUT, 0},
    {"call falls back to the property get", Access::Call, u"Value", 0, u"", {}, DISPATCH_PROPERTYGET, 7},
    {"call of a method", Access::Call, u"Add", 3, u"CSnnn", {2, 3}, 0, 5},
    {"an optional parameter left out", Access::Call, u"Add", 3, u"CSnn", {2}, 0, 2},
    {"a variable argument list", Access::Call, u"Sum", 3, u"CSnnnnn", {1, 2, 3, 4}, 0, 10},
    {"an empty variable argument list", Access::Call, u"Sum", 0, u"", {}, 0, 0},
    {"get falls back to a method", Access::Get, u"Go", 0, u"", {}, DISPATCH_METHOD, 42},
    {"get of a variable", Access::Get, u"Count", 0, u"", {}, DISPATCH_PROPERTYGET, 3},
    {"call of a variable reads it", Access::Call, u"Count", 0, u"", {}, DISPATCH_PROPERTYGET, 3},
    {"put of a variable writes it by value", Access::Put, u"Count", 2, u"CSn", {9}, DISPATCH_PROPERTYPUT, 0},
    {"a real the member converts to its integer", Access::Call, u"Add", 3, u"CSnf", {2.0}, 0, 2},
    {"an integer widened for a real letter", Access::Call, u"Add", 3, u"CSnf", {2}, 0, 2},
};

class DispatchBindingTest : public DispatchInvokeTest, public testing::WithParamInterface<BindingCase> {};

TEST_P(DispatchBindingTest, BindsAndCalls) {
  const BindingCase& c = GetParam();
  ComVariant result;
  // A value that no call is expected to leave, so the 0 checked below must have been stored by
  // this call.
  holder_.LastError = -99;
  const int32_t code = DispatchInvoke(holder_, c.access, c.member, c.skip, c.signature, c.args, &result);
  ASSERT_EQ(code, 0) << c.what;
  EXPECT_EQ(holder_.LastError, 0) << c.what;
  if (c.invokeKind) {
    EXPECT_EQ(fake_->invokeKind, c.invokeKind) << c.what;
  }
  EXPECT_EQ(result.ToInt32(), c.result) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Members, DispatchBindingTest, testing::ValuesIn(BindingCases));

// Reads the component's fields after each put, so a call that reports success without delivering
// the value is caught. The values differ from the initial ones: Flag, for instance, starts out
// true and is set to false.
TEST_F(DispatchInvokeTest, PutsReachTheComponent) {
  EXPECT_TRUE(DispatchCallVoid(holder_, Access::Put, u"Value", 2, u"CSn", {41}));
  EXPECT_EQ(fake_->value, 41);
  EXPECT_TRUE(DispatchCallVoid(holder_, Access::Put, u"Name", 2, u"CSS", {u"条码"}));
  EXPECT_EQ(fake_->name, u"条码");
  EXPECT_TRUE(DispatchCallVoid(holder_, Access::Put, u"Flag", 2, u"CSB", {0}));
  EXPECT_FALSE(fake_->flag);
  EXPECT_TRUE(DispatchCallVoid(holder_, Access::Put, u"Count", 2, u"CSn", {9}));
  EXPECT_EQ(fake_->count, 9);
}

// A by-reference parameter receives the value converted to its declared type.
TEST_F(DispatchInvokeTest, ByReferenceParameterGetsItsDeclaredType) {
  ComVariant result;
  ASSERT_EQ(DispatchInvoke(holder_, Access::Call, u"Twice", 3, u"CSnf", {21.0}, &result), 0);
  // The caller's letter f supplies the real 21.0, but the parameter is declared as a VT_I4 by
  // reference. The member therefore sees a pointer to the integer 21, and doubles it to 42.
  EXPECT_EQ(fake_->argType, VT_BYREF | VT_I4);
  EXPECT_EQ(fake_->argValue, 21);
  EXPECT_EQ(result.ToInt32(), 42);
}

// Failures and the code each leaves in the holder called.
struct FailureCase {
  const char* what;
  Access access;
  std::u16string_view member;
  size_t skip;
  std::u16string_view signature;
  std::vector<DispatchArgument> args;
  // Expected both as the return value of the call and as the holder's LastError.
  int32_t code;
};

// Passes a failure code as an ordinary integer argument, fitting the letter n. The component's
// Raise then returns that number as its own HRESULT.
constexpr int32_t Raised(HRESULT hr) { return hr; }

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

// The rows up to the missing required parameter fail on the name, the argument count or the
// letters. A text under the letter n already breaks the signature and gives -5, whereas "abc"
// under S fits its letter and fails with -11 when it has to become the VT_I4 that Value declares.
// The Raise rows map what the component itself returns: E_FAIL shares -6 with DISP_E_EXCEPTION,
// and a dispatch code without a number of its own, such as DISP_E_BADINDEX, gives -14.
const FailureCase FailureCases[] = {
    {"empty member name", Access::Get, u"", 0, u"", {}, -7},
    {"unknown name, get", Access::Get, u"Missing", 0, u"", {}, -7},
    {"unknown name, put", Access::Put, u"Missing", 2, u"CSn", {1}, -7},
    {"unknown name, call", Access::Call, u"Missing", 0, u"", {}, -7},
    {"get of a put-only property", Access::Get, u"Sink", 0, u"", {}, -7},
    {"more arguments than declared", Access::Call, u"Add", 3, u"CSnnnn", {1, 2, 3}, -4},
    {"an argument to a variable read", Access::Call, u"Count", 2, u"CSn", {1}, -4},
    {"a letter outside the table", Access::Put, u"Value", 2, u"CSx", {1}, -5},
    {"a real for an integer letter", Access::Put, u"Value", 2, u"CSn", {1.5}, -5},
    {"a text for an integer letter", Access::Put, u"Value", 2, u"CSn", {u"1"}, -5},
    {"fewer arguments than letters", Access::Put, u"Value", 2, u"CSnn", {1}, -5},
    {"a required parameter missing", Access::Call, u"Add", 0, u"", {}, -12},
    {"a text the member cannot take", Access::Put, u"Value", 2, u"CSS", {u"abc"}, -11},
    {"member not found", Access::Call, u"Raise", 2, u"CSn", {Raised(DISP_E_MEMBERNOTFOUND)}, -7},
    {"parameter not found", Access::Call, u"Raise", 2, u"CSn", {Raised(DISP_E_PARAMNOTFOUND)}, -10},
    {"type mismatch", Access::Call, u"Raise", 2, u"CSn", {Raised(DISP_E_TYPEMISMATCH)}, -11},
    {"no named arguments", Access::Call, u"Raise", 2, u"CSn", {Raised(DISP_E_NONAMEDARGS)}, -8},
    {"bad variant type", Access::Call, u"Raise", 2, u"CSn", {Raised(DISP_E_BADVARTYPE)}, -5},
    {"exception", Access::Call, u"Raise", 2, u"CSn", {Raised(DISP_E_EXCEPTION)}, -6},
    {"a failure of the component's own", Access::Call, u"Raise", 2, u"CSn", {Raised(E_FAIL)}, -6},
    {"overflow", Access::Call, u"Raise", 2, u"CSn", {Raised(DISP_E_OVERFLOW)}, -9},
    {"wrong parameter count", Access::Call, u"Raise", 2, u"CSn", {Raised(DISP_E_BADPARAMCOUNT)}, -4},
    {"parameter not optional", Access::Call, u"Raise", 2, u"CSn", {Raised(DISP_E_PARAMNOTOPTIONAL)}, -12},
    {"any other dispatch failure", Access::Call, u"Raise", 2, u"CSn", {Raised(DISP_E_BADINDEX)}, -14},
};

class DispatchFailureTest : public DispatchInvokeTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DispatchFailureTest, LeavesItsCodeAndNoResult) {
  const FailureCase& c = GetParam();
  // Starts out filled, so that being empty afterwards proves the failing call cleared it.
  ComVariant result(5);
  EXPECT_EQ(DispatchInvoke(holder_, c.access, c.member, c.skip, c.signature, c.args, &result), c.code) << c.what;
  EXPECT_EQ(holder_.LastError, c.code) << c.what;
  EXPECT_TRUE(result.IsEmpty()) << c.what;
  EXPECT_EQ(fake_->value, 7) << "a failed put leaves the object unchanged: " << c.what;
}

INSTANTIATE_TEST_SUITE_P(Codes, DispatchFailureTest, testing::ValuesIn(FailureCases));

// What the holder holds decides the first codes.
TEST(DispatchHolderTest, HoldersWithoutACallableObject) {
  // With no object at all, each kind of access stops at -1, and a null result pointer is accepted.
  ComObject empty;
  for (Access access : {Access::Get, Access::Put, Access::Call}) {
    EXPECT_EQ(DispatchInvoke(empty, access, u"Value", 0, u"", {}, nullptr), -1);
    EXPECT_EQ(empty.LastError, -1);
  }
  EXPECT_EQ(DispatchInvoke(empty, Access::Get, u"", 0, u"", {}, nullptr), -7) << "the name is checked first";

  auto* plain = new PlainObject;
  ComObject undispatched(plain);
  // The object is created with a count of 1. Dropping that reference leaves the holder as sole
  // owner, so the object goes away with it.
  plain->Release();
  EXPECT_EQ(DispatchInvoke(undispatched, Access::Get, u"Value", 0, u"", {}, nullptr), -2);

  // Answers IDispatch but cannot supply type information, which gets one step further than the
  // plain object and so yields -3 instead of -2.
  auto* untyped = new UntypedDispatch;
  ComObject untypedHolder(static_cast<IDispatch*>(untyped));
  untyped->Release();
  EXPECT_EQ(DispatchInvoke(untypedHolder, Access::Get, u"Value", 0, u"", {}, nullptr), -3);
}

TEST_F(DispatchInvokeTest, BoolResults) {
  EXPECT_TRUE(DispatchCallBool(holder_, Access::Get, u"Flag", 0, u""));
  EXPECT_EQ(holder_.LastError, 0);
  // The call itself succeeds here and the conversion of its result fails, hence -13 and not one of
  // the call codes.
  EXPECT_FALSE(DispatchCallBool(holder_, Access::Get, u"Text", 0, u"")) << "\"abc\" is no boolean";
  EXPECT_EQ(holder_.LastError, -13);
  EXPECT_FALSE(DispatchCallBool(holder_, Access::Get, u"Missing", 0, u""));
  EXPECT_EQ(holder_.LastError, -7);
}

TEST_F(DispatchInvokeTest, ObjectResults) {
  auto* other = new FakeComponent;
  fake_->child = ComPtr<IDispatch>(other);
  // The destination starts with another object and an old error code, so the checks below show
  // that both are replaced.
  ComObject destination(static_cast<IDispatch*>(fake_));
  destination.LastError = -5;
  // The component's child field holds its own reference, which keeps the object alive for the
  // comparison.
  other->Release();

  ASSERT_TRUE(DispatchGetObject(holder_, destination, Access::Get, u"Child", 0, u""));
  EXPECT_TRUE(IsSameComObject(destination.Get(), static_cast<IDispatch*>(other)));
  EXPECT_EQ(destination.LastError, 0);

  EXPECT_FALSE(DispatchGetObject(holder_, destination, Access::Get, u"Value", 0, u"")) << "an integer is no object";
  EXPECT_EQ(holder_.LastError, -13);
  EXPECT_TRUE(destination.IsEmpty()) << "the destination is emptied first";
  EXPECT_EQ(destination.LastError, 0);

  EXPECT_FALSE(DispatchGetObject(holder_, destination, Access::Get, u"Missing", 0, u""));
  EXPECT_EQ(holder_.LastError, -7);
  EXPECT_EQ(destination.LastError, 0) << "the code stands in the holder called";
}

// "C" arguments: the interface the declared parameter asks for, a ComVariant's value, and an
// omitted argument for a null-flagged object.
TEST_F(DispatchInvokeTest, ObjectArguments) {
  auto* other = new FakeComponent;
  ComObject wrapper(static_cast<IDispatch*>(other));
  other->Release();

  // Child has no plain put in the component's table, just a put by reference, so the call must try
  // the second kind after the first finds no member.
  EXPECT_TRUE(DispatchCallVoid(holder_, Access::Put, u"Child", 2, u"CSC", {wrapper}));
  EXPECT_EQ(fake_->invokeKind, DISPATCH_PROPERTYPUTREF) << "put falls back to put by reference";
  EXPECT_EQ(fake_->argType, VT_DISPATCH);
  EXPECT_TRUE(IsSameComObject(fake_->child.Get(), static_cast<IDispatch*>(other)));

  EXPECT_TRUE(DispatchCallVoid(holder_, Access::Put, u"Link", 2, u"CSC", {wrapper}));
  EXPECT_EQ(fake_->invokeKind, DISPATCH_PROPERTYPUTREF) << "an interface variable is written by reference";
  EXPECT_TRUE(IsSameComObject(fake_->link.Get(), static_cast<IDispatch*>(other)));

  EXPECT_TRUE(DispatchCallVoid(holder_, Access::Call, u"Holder", 2, u"CSC", {wrapper}));
  // The parameter is declared VT_UNKNOWN, so the wrapper's object arrives as that interface, not
  // as IDispatch. Identity is therefore compared with IsSameComObject, not by pointer value.
  EXPECT_EQ(fake_->argType, VT_UNKNOWN);
  EXPECT_TRUE(IsSameComObject(fake_->held.Get(), static_cast<IDispatch*>(other)));

  ComObject empty;
  EXPECT_TRUE(DispatchCallVoid(holder_, Access::Call, u"Holder", 2, u"CSC", {empty}));
  EXPECT_EQ(fake_->held.Get(), nullptr) << "an empty wrapper passes a null interface";

  EXPECT_TRUE(DispatchCallVoid(holder_, Access::Call, u"Any", 2, u"CSC", {wrapper}));
  EXPECT_EQ(fake_->argType, VT_DISPATCH) << "a parameter of any type gets the object itself";

  // The variant is unwrapped, so the member sees the integer it contains and no object.
  EXPECT_TRUE(DispatchCallVoid(holder_, Access::Call, u"Any", 2, u"CSC", {ComVariant(5)}));
  EXPECT_EQ(fake_->argType, VT_I4);
  EXPECT_EQ(fake_->argValue, 5);

  ComObject omitted;
  // The null flag makes the argument count as left out, so Add uses 0 for its optional parameter
  // and returns 4 + 0.
  omitted.SetNull(true);
  ComVariant sum;
  ASSERT_EQ(DispatchInvoke(holder_, Access::Call, u"Add", 3, u"CSnnC", {4, omitted}, &sum), 0);
  EXPECT_EQ(sum.ToInt32(), 4);

  // An object that is neither a ComObject nor a ComVariant has nothing to pass under the letter C,
  // and fails like any other argument that does not fit its letter.
  ObjectBase foreign;
  EXPECT_EQ(DispatchInvoke(holder_, Access::Call, u"Holder", 2, u"CSC", {foreign}, nullptr), -5);
}

}  // namespace

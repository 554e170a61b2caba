/*
 * Checks the type information that a caller uses to bind names before it calls. The fixture takes
 * the ITypeInfo of a TestCounter and its ITypeComp; tests then bind names to member descriptions
 * and compare them with the component's member table. Out-values often start with a misleading
 * content, so that a call which forgets to write them is noticed.
 */
#include <gtest/gtest.h>
#include "TestCounter.h"
#include "platform/com/ComPtr.h"
#include "platform/com/TypeInfo.h"

namespace {

class TypeInfoTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(counter_->GetTypeInfo(0, LOCALE_USER_DEFAULT, info_.GetAddressOf()), S_OK);
    ASSERT_EQ(info_->GetTypeComp(comp_.GetAddressOf()), S_OK);
  }
  // Releases both interfaces before the counter. Left to their destructors, they would be let go
  // only after the counter's own reference.
  void TearDown() override {
    comp_.Reset();
    info_.Reset();
    counter_->Release();
  }

  // Binds one name with its real hash and returns the description. An unknown name is not an error
  // but gives null, so callers check the pointer before using it.
  const MemberDesc* Bind(std::u16string_view name, uint16_t kinds, HRESULT expected = S_OK) {
    std::u16string text(name);
    ComPtr<ITypeInfo> bound;
    DESCKIND kind = DESCKIND_FUNCDESC;
    const MemberDesc* desc = nullptr;
    EXPECT_EQ(comp_->Bind(text.c_str(), LHashValOfName(LOCALE_USER_DEFAULT, text.c_str()), kinds, bound.GetAddressOf(),
                          &kind, &desc),
              expected);
    if (!desc) {
      EXPECT_EQ(kind, DESCKIND_NONE);
    }
    return desc;
  }

  TestCounter* counter_ = new TestCounter();
  ComPtr<ITypeInfo> info_;
  ComPtr<ITypeComp> comp_;
};

// When kind is DESCKIND_NONE, memid and invkind are not compared.
struct BindCase {
  std::u16string_view name;
  uint16_t kinds;
  HRESULT hr;
  DESCKIND kind;
  DISPID memid;
  uint16_t invkind;
};

// If several kinds fit, the getter wins, as it does when kinds is 0. A known name with an
// unsuitable kind is a type mismatch, while an unknown or empty name succeeds with DESCKIND_NONE.
// A variable such as Count binds for whichever kind is asked and reports invkind 0.
constexpr BindCase BindCases[] = {
    {u"Value", INVOKE_PROPERTYGET, S_OK, DESCKIND_FUNCDESC, counter::Value, INVOKE_PROPERTYGET},
    {u"value", INVOKE_PROPERTYPUT, S_OK, DESCKIND_FUNCDESC, counter::Value, INVOKE_PROPERTYPUT},
    {u"VALUE", INVOKE_PROPERTYPUT | INVOKE_PROPERTYGET, S_OK, DESCKIND_FUNCDESC, counter::Value, INVOKE_PROPERTYGET},
    {u"Child", INVOKE_PROPERTYPUTREF, S_OK, DESCKIND_FUNCDESC, counter::Child, INVOKE_PROPERTYPUTREF},
    {u"Child", INVOKE_PROPERTYPUT, TYPE_E_TYPEMISMATCH, DESCKIND_NONE, 0, 0},
    {u"Add", INVOKE_FUNC, S_OK, DESCKIND_FUNCDESC, counter::Add, INVOKE_FUNC},
    {u"Add", INVOKE_PROPERTYGET, TYPE_E_TYPEMISMATCH, DESCKIND_NONE, 0, 0},
    {u"Item", INVOKE_PROPERTYGET, S_OK, DESCKIND_FUNCDESC, counter::Item, INVOKE_PROPERTYGET},
    {u"Name", 0, S_OK, DESCKIND_FUNCDESC, counter::Name, INVOKE_PROPERTYGET},
    {u"Count", INVOKE_PROPERTYGET, S_OK, DESCKIND_VARDESC, counter::Count, 0},
    {u"Count", INVOKE_PROPERTYPUT, S_OK, DESCKIND_VARDESC, counter::Count, 0},
    {u"Count", INVOKE_FUNC, S_OK, DESCKIND_VARDESC, counter::Count, 0},
    {u"Missing", INVOKE_FUNC, S_OK, DESCKIND_NONE, 0, 0},
    {u"", INVOKE_FUNC, S_OK, DESCKIND_NONE, 0, 0},
};

TEST_F(TypeInfoTest, BindsNamesByInvokeKind) {
  for (const BindCase& c : BindCases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()) + " kinds " + std::to_string(c.kinds));
    std::u16string name(c.name);
    ComPtr<ITypeInfo> bound;
    DESCKIND kind = DESCKIND_VARDESC;
    // A non-null pointer that is never dereferenced; the rows without a match must replace it with
    // null.
    const MemberDesc* desc = reinterpret_cast<const MemberDesc*>(this);
    // The hash is passed as 0 here, so binding must also work without a computed one.
    ASSERT_EQ(comp_->Bind(name.c_str(), 0, c.kinds, bound.GetAddressOf(), &kind, &desc), c.hr);
    EXPECT_EQ(kind, c.kind);
    if (c.kind == DESCKIND_NONE) {
      EXPECT_EQ(desc, nullptr);
      EXPECT_FALSE(bound);
      continue;
    }
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->memid, c.memid);
    EXPECT_EQ(desc->invkind, c.invkind);
    // The match must come with the very type info that the binder was taken from.
    EXPECT_EQ(bound.Get(), info_.Get());
  }
}

// Looks at the facts a caller needs before converting arguments: parameter types, optional and
// by-reference marks, variable arguments and whether a member is a variable.
TEST_F(TypeInfoTest, DescribesParametersForTheCallersConversions) {
  const MemberDesc* add = Bind(u"Add", INVOKE_FUNC);
  ASSERT_NE(add, nullptr);
  ASSERT_EQ(add->Params().size(), 2u);
  EXPECT_EQ(add->Params()[0].type, VT_I4);
  EXPECT_FALSE(add->Params()[0].IsOptional());
  EXPECT_TRUE(add->Params()[1].IsOptional());
  EXPECT_EQ(add->type, VT_I4);
  EXPECT_FALSE(add->TakesVarArgs());

  const MemberDesc* sum = Bind(u"Sum", INVOKE_FUNC);
  ASSERT_NE(sum, nullptr);
  EXPECT_TRUE(sum->TakesVarArgs());

  const MemberDesc* twice = Bind(u"Twice", INVOKE_FUNC);
  ASSERT_NE(twice, nullptr);
  EXPECT_TRUE(twice->Params()[0].IsByRef());

  const MemberDesc* child = Bind(u"Child", INVOKE_PROPERTYPUTREF);
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(child->Params().size(), 1u) << "a put's parameters end with the value";
  EXPECT_TRUE(child->Params()[0].IsInterface());
  EXPECT_TRUE(child->IsPut());

  const MemberDesc* item = Bind(u"Item", INVOKE_PROPERTYGET);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->Params().size(), 1u);
  EXPECT_EQ(item->Params()[0].type, VT_BSTR);

  const MemberDesc* count = Bind(u"Count", INVOKE_PROPERTYPUT);
  ASSERT_NE(count, nullptr);
  EXPECT_TRUE(count->IsVariable());
  EXPECT_EQ(count->type, VT_I4);
  EXPECT_FALSE(count->HasReferenceType());
  // Descriptions built on the spot cover types the counter has no variable of: an object and an
  // array both count as reference types, unlike the integer Count.
  EXPECT_TRUE(Variable(u"Picture", 1, VT_DISPATCH).HasReferenceType());
  EXPECT_TRUE(Variable(u"Cells", 1, VT_ARRAY | VT_BSTR).HasReferenceType());
}

TEST_F(TypeInfoTest, ReportsItsInterfaceAndMembers) {
  TYPEATTR attr;
  ASSERT_EQ(info_->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr.guid, IID_ITestCounter);
  // Functions and variables are counted apart. Of the 15 table rows one is a variable, which
  // leaves 14 functions with indexes 0 to 13.
  EXPECT_EQ(attr.cFuncs + attr.cVars, TestCounter::DispatchMembers().size());
  EXPECT_EQ(attr.cVars, 1u);

  const MemberDesc* desc = nullptr;
  EXPECT_EQ(info_->GetVarDesc(0, &desc), S_OK);
  EXPECT_EQ(desc->name, u"Count");
  EXPECT_EQ(info_->GetVarDesc(1, &desc), TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(desc, nullptr);
  // The count itself is the first index past the end.
  EXPECT_EQ(info_->GetFuncDesc(attr.cFuncs, &desc), TYPE_E_ELEMENTNOTFOUND);

  BSTR name = nullptr;
  uint32_t count = 0;
  ASSERT_EQ(info_->GetNames(counter::Sum, &name, 1, &count), S_OK);
  // Only the member's own name is returned, as the table gives its parameters no names.
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(BstrToText(name), u"Sum");
  SysFreeString(name);
  EXPECT_EQ(info_->GetNames(99, &name, 1, &count), TYPE_E_ELEMENTNOTFOUND);

  ITypeInfo* second = reinterpret_cast<ITypeInfo*>(this);
  // There is a single type info at index 0, so index 1 is refused and the out pointer is cleared.
  EXPECT_EQ(counter_->GetTypeInfo(1, 0, &second), DISP_E_BADINDEX);
  EXPECT_EQ(second, nullptr);
  uint32_t infos = 0;
  EXPECT_EQ(counter_->GetTypeInfoCount(&infos), S_OK);
  EXPECT_EQ(infos, 1u);
}

// A null name is an invalid argument, while a null out pointer gives E_POINTER.
TEST_F(TypeInfoTest, BindRefusesNullArguments) {
  ComPtr<ITypeInfo> bound;
  DESCKIND kind;
  const MemberDesc* desc;
  EXPECT_EQ(comp_->Bind(nullptr, 0, 0, bound.GetAddressOf(), &kind, &desc), E_INVALIDARG);
  EXPECT_EQ(comp_->Bind(u"Value", 0, 0, nullptr, &kind, &desc), E_POINTER);
  // Names bind without regard to case, so their hashes must not depend on it either.
  EXPECT_EQ(LHashValOfName(0, u"Value"), LHashValOfName(0, u"vALUE"));
}

}  // namespace

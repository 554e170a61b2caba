/*
 * Pins down who owns what after VariantCopy and VariantClear. Text is duplicated, interfaces are
 * counted, and by-reference variants share a pointer that neither call frees. The helpers return
 * variants that own their content, so each test clears them and then checks the text or count
 * left.
 */
#include <gtest/gtest.h>
#include "TestObjects.h"
#include "platform/com/Variant.h"

namespace {

VARIANT Text(std::u16string_view text) {
  VARIANT v;
  v.vt = VT_BSTR;
  v.bstrVal = BstrFromText(text);
  return v;
}

// Adds a reference for the variant, which VariantClear later releases.
VARIANT Object(IUnknown* object) {
  VARIANT v;
  v.vt = VT_UNKNOWN;
  v.punkVal = object;
  object->AddRef();
  return v;
}

TEST(Variant, CopyOfTextIsDeepAndEachSideFreesItsOwn) {
  VARIANT source = Text(u"Grid");
  VARIANT copy;
  ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
  EXPECT_EQ(copy.vt, VT_BSTR);
  EXPECT_NE(copy.bstrVal, source.bstrVal);
  EXPECT_EQ(BstrToText(copy.bstrVal), u"Grid");
  EXPECT_EQ(VariantClear(&source), S_OK);
  EXPECT_EQ(BstrToText(copy.bstrVal), u"Grid");
  EXPECT_EQ(VariantClear(&copy), S_OK);
  EXPECT_EQ(copy.vt, VT_EMPTY);
}

TEST(Variant, CopyOfInterfaceTakesAReferenceAndClearGivesItBack) {
  TrackedObject object;
  VARIANT source = Object(&object);
  VARIANT copy = Text(u"replaced");  // the copy frees what the destination held
  ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
  EXPECT_EQ(copy.punkVal, &object);
  // One reference each for the object's creator, source and copy.
  EXPECT_EQ(object.count, 3u);
  VariantClear(&copy);
  VariantClear(&source);
  EXPECT_EQ(object.count, 1u);
}

// Both variants hold the same object, so the copy releases one reference and takes another, and
// the count stays at 3.
TEST(Variant, CopyOntoTheSameInterfaceKeepsItAlive) {
  TrackedObject object;
  VARIANT a = Object(&object);
  VARIANT b = Object(&object);
  ASSERT_EQ(VariantCopy(&b, &a), S_OK);
  EXPECT_EQ(object.count, 3u);
  VariantClear(&a);
  VariantClear(&b);
  EXPECT_EQ(object.count, 1u);
}

TEST(Variant, CopyOfReferenceCopiesThePointerOnly) {
  int32_t value = 5;
  VARIANT source;
  source.vt = VT_BYREF | VT_I4;
  source.plVal = &value;
  VARIANT copy;
  ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
  EXPECT_EQ(copy.plVal, &value);
  EXPECT_EQ(VariantClear(&copy), S_OK);
  // Clearing a by-reference variant leaves the value it points at alone.
  EXPECT_EQ(value, 5);
}

TEST(Variant, UnknownKindsAreRefusedAndLeaveTheDestination) {
  struct Case {
    VARTYPE vt;
  };
  constexpr Case Cases[] = {{15}, {VT_VARIANT}, {VT_ARRAY | VT_I4}, {VT_BYREF | VT_EMPTY}, {0x0FFF}};
  for (const Case& c : Cases) {
    VARIANT bad;
    bad.vt = c.vt;
    VARIANT destination = Text(u"kept");
    EXPECT_EQ(VariantCopy(&destination, &bad), DISP_E_BADVARTYPE) << c.vt;
    EXPECT_EQ(BstrToText(destination.bstrVal), u"kept");
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE) << c.vt;
    // A refused clear keeps even the tag.
    EXPECT_EQ(bad.vt, c.vt);
    VariantClear(&destination);
  }
  EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
  EXPECT_EQ(VariantCopy(nullptr, nullptr), E_INVALIDARG);
}

// Freeing the destination first would destroy the source too, so the very same string pointer must
// remain.
TEST(Variant, SelfCopyChangesNothing) {
  VARIANT v = Text(u"same");
  BSTR before = v.bstrVal;
  EXPECT_EQ(VariantCopy(&v, &v), S_OK);
  EXPECT_EQ(v.bstrVal, before);
  VariantClear(&v);
}

}  // namespace

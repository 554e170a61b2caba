/*
 * Checks VariantChangeType first through a table of source, target kind, expected code and
 * expected value, then through single tests for what a table row cannot show. Those cover a
 * destination that already holds text, conversion in place, values read through a pointer, and
 * interfaces whose reference counts matter. Make builds a source from a row and ExpectHolds
 * compares the outcome. A variant made with text owns that text and has to be cleared, while
 * variants that merely borrow an interface or a pointer are left uncleared.
 */
#include <gtest/gtest.h>
#include "TestCounter.h"
#include "TestObjects.h"
#include "platform/com/Variant.h"

namespace {

// A variant's content in plain form, so that a table row can be written as a braced list. The
// field in use depends on vt: d for VT_R8, text for VT_BSTR, i for the integer kinds, booleans and
// error codes. That is why a real is written {VT_R8, 0, 2.5}, with a zero filling the place of i.
struct Value {
  VARTYPE vt;
  int64_t i = 0;
  double d = 0;
  std::u16string_view text = {};
};

// The tag decides which union member is written. A VT_BSTR result owns a newly made string, so the
// caller must pass it to VariantClear. Kinds without a case of their own, such as VT_EMPTY,
// VT_NULL and the unknown kind 15, just get lVal from i, which their rows leave at 0.
VARIANT Make(const Value& value) {
  VARIANT v;
  v.vt = value.vt;
  switch (value.vt) {
    case VT_R8: v.dblVal = value.d; break;
    case VT_BSTR: v.bstrVal = BstrFromText(value.text); break;
    case VT_BOOL: v.boolVal = value.i ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_I2: v.iVal = static_cast<int16_t>(value.i); break;
    case VT_UI4: v.ulVal = static_cast<uint32_t>(value.i); break;
    case VT_ERROR: v.scode = static_cast<HRESULT>(value.i); break;
    default: v.lVal = static_cast<int32_t>(value.i); break;
  }
  return v;
}

void ExpectHolds(const VARIANT& v, const Value& expected) {
  // A wrong tag leaves the helper here, before the switch could read a union member that the
  // variant does not hold.
  ASSERT_EQ(v.vt, expected.vt);
  switch (expected.vt) {
    case VT_R8: EXPECT_DOUBLE_EQ(v.dblVal, expected.d); break;
    case VT_BSTR: EXPECT_EQ(BstrToText(v.bstrVal), expected.text); break;
    // Compares with the exact value VARIANT_TRUE, which is -1, so a boolean stored as 1 would
    // fail.
    case VT_BOOL: EXPECT_EQ(v.boolVal, expected.i ? VARIANT_TRUE : VARIANT_FALSE); break;
    case VT_I2: EXPECT_EQ(v.iVal, expected.i); break;
    case VT_UI4: EXPECT_EQ(v.ulVal, static_cast<uint32_t>(expected.i)); break;
    case VT_I4: case VT_INT: EXPECT_EQ(v.lVal, expected.i); break;
    // For VT_EMPTY and VT_DISPATCH rows the tag checked above is the whole expectation.
    default: break;
  }
}

// One conversion. When hr is a failure, expected is not looked at and stands as {} in the table.
struct ChangeCase {
  Value from;
  VARTYPE to;
  HRESULT hr;
  Value expected;
  uint16_t flags = 0;
};

const ChangeCase ChangeCases[] = {
    // numbers to numbers, rounding half to even, with range checks
    {{VT_I4, -7}, VT_R8, S_OK, {VT_R8, 0, -7.0}},
    {{VT_R8, 0, 2.5}, VT_I4, S_OK, {VT_I4, 2}},
    {{VT_R8, 0, 3.5}, VT_I4, S_OK, {VT_I4, 4}},
    {{VT_R8, 0, -2.5}, VT_I4, S_OK, {VT_I4, -2}},
    {{VT_R8, 0, 2147483647.4}, VT_I4, S_OK, {VT_I4, 2147483647}},
    {{VT_R8, 0, 2147483647.5}, VT_I4, DISP_E_OVERFLOW, {}},
    {{VT_R8, 0, -2147483648.5}, VT_I4, S_OK, {VT_I4, -2147483648LL}},
    {{VT_R8, 0, 1e10}, VT_I4, DISP_E_OVERFLOW, {}},
    {{VT_I4, 40000}, VT_I2, DISP_E_OVERFLOW, {}},
    {{VT_I4, -1}, VT_UI4, DISP_E_OVERFLOW, {}},
    {{VT_I2, -5}, VT_I4, S_OK, {VT_I4, -5}},
    {{VT_UI4, 4000000000LL}, VT_I4, DISP_E_OVERFLOW, {}},
    {{VT_UI4, 4000000000LL}, VT_R8, S_OK, {VT_R8, 0, 4e9}},
    {{VT_INT, 9}, VT_BSTR, S_OK, {VT_BSTR, 0, 0, u"9"}},
    // numbers to text and back
    {{VT_I4, 42}, VT_BSTR, S_OK, {VT_BSTR, 0, 0, u"42"}},
    {{VT_I4, -2147483648LL}, VT_BSTR, S_OK, {VT_BSTR, 0, 0, u"-2147483648"}},
    {{VT_R8, 0, 0.1}, VT_BSTR, S_OK, {VT_BSTR, 0, 0, u"0.1"}},
    {{VT_R8, 0, 1.0 / 3}, VT_BSTR, S_OK, {VT_BSTR, 0, 0, u"0.333333333333333"}},
    {{VT_R8, 0, 1e20}, VT_BSTR, S_OK, {VT_BSTR, 0, 0, u"1E+20"}},
    {{VT_R8, 0, -0.0}, VT_BSTR, S_OK, {VT_BSTR, 0, 0, u"0"}},
    {{VT_BSTR, 0, 0, u"  12 "}, VT_I4, S_OK, {VT_I4, 12}},
    {{VT_BSTR, 0, 0, u"+1.5e1"}, VT_I4, S_OK, {VT_I4, 15}},
    {{VT_BSTR, 0, 0, u"-0.25"}, VT_R8, S_OK, {VT_R8, 0, -0.25}},
    {{VT_BSTR, 0, 0, u"3000000000"}, VT_I4, DISP_E_OVERFLOW, {}},
    {{VT_BSTR, 0, 0, u"3000000000"}, VT_UI4, S_OK, {VT_UI4, 3000000000LL}},
    {{VT_BSTR, 0, 0, u"1e999"}, VT_R8, DISP_E_OVERFLOW, {}},
    {{VT_BSTR, 0, 0, u"abc"}, VT_I4, DISP_E_TYPEMISMATCH, {}},
    {{VT_BSTR, 0, 0, u"12abc"}, VT_I4, DISP_E_TYPEMISMATCH, {}},
    {{VT_BSTR, 0, 0, u"inf"}, VT_R8, DISP_E_TYPEMISMATCH, {}},
    {{VT_BSTR, 0, 0, u""}, VT_I4, DISP_E_TYPEMISMATCH, {}},
    // booleans
    {{VT_BOOL, 1}, VT_I4, S_OK, {VT_I4, -1}},
    {{VT_BOOL, 1}, VT_BSTR, S_OK, {VT_BSTR, 0, 0, u"-1"}},
    {{VT_BOOL, 0}, VT_BSTR, S_OK, {VT_BSTR, 0, 0, u"0"}},
    {{VT_BOOL, 1}, VT_BSTR, S_OK, {VT_BSTR, 0, 0, u"True"}, VARIANT_ALPHABOOL},
    {{VT_BSTR, 0, 0, u" true"}, VT_BOOL, S_OK, {VT_BOOL, 1}},
    {{VT_BSTR, 0, 0, u"False"}, VT_BOOL, S_OK, {VT_BOOL, 0}},
    {{VT_BSTR, 0, 0, u"2"}, VT_BOOL, S_OK, {VT_BOOL, 1}},
    {{VT_BSTR, 0, 0, u"0"}, VT_BOOL, S_OK, {VT_BOOL, 0}},
    {{VT_BSTR, 0, 0, u"yes"}, VT_BOOL, DISP_E_TYPEMISMATCH, {}},
    {{VT_R8, 0, 0.1}, VT_BOOL, S_OK, {VT_BOOL, 1}},
    {{VT_I4, 0}, VT_BOOL, S_OK, {VT_BOOL, 0}},
    // empty, null, error, interfaces and unknown kinds
    {{VT_EMPTY}, VT_I4, S_OK, {VT_I4, 0}},
    {{VT_EMPTY}, VT_BSTR, S_OK, {VT_BSTR, 0, 0, u""}},
    {{VT_EMPTY}, VT_DISPATCH, S_OK, {VT_DISPATCH}},
    {{VT_I4, 3}, VT_EMPTY, S_OK, {VT_EMPTY}},
    {{VT_NULL}, VT_I4, DISP_E_TYPEMISMATCH, {}},
    {{VT_ERROR, DISP_E_PARAMNOTFOUND}, VT_I4, DISP_E_TYPEMISMATCH, {}},
    {{VT_I4, 3}, VT_UNKNOWN, DISP_E_TYPEMISMATCH, {}},
    {{VT_BSTR, 0, 0, u"x"}, VT_DISPATCH, DISP_E_TYPEMISMATCH, {}},
    {{VT_I4, 3}, VT_DATE, DISP_E_BADVARTYPE, {}},
    {{VT_I4, 3}, VT_VARIANT, DISP_E_BADVARTYPE, {}},
    {{15}, VT_I4, DISP_E_BADVARTYPE, {}},
};

TEST(VariantChangeType, ConvertsBetweenTheSupportedKinds) {
  for (const ChangeCase& c : ChangeCases) {
    // Names the row in any failure below, including those raised inside ExpectHolds. The text is
    // narrowed unit by unit, which works because the table's texts are ASCII.
    SCOPED_TRACE(testing::Message() << "from vt " << c.from.vt << " (" << c.from.i << ", " << c.from.d << ", "
                                    << std::string(c.from.text.begin(), c.from.text.end()) << ") to vt " << c.to);
    VARIANT source = Make(c.from);
    VARIANT result;
    // A wrong code ends the whole test, so the rows after it are not run.
    ASSERT_EQ(VariantChangeType(&result, &source, c.flags, c.to), c.hr);
    if (Succeeded(c.hr))
      ExpectHolds(result, c.expected);
    else
      EXPECT_EQ(result.vt, VT_EMPTY) << "a failure leaves the destination untouched";
    VariantClear(&result);
    // Kind 15 is skipped because VariantClear refuses it with DISP_E_BADVARTYPE; such a source
    // owns nothing that needs freeing.
    if (source.vt != 15) VariantClear(&source);
  }
}

// The old text may be released only once the conversion has succeeded. Clearing the destination
// first would lose "kept" when the source turns out not to be a number.
TEST(VariantChangeType, FailureLeavesAHeldDestinationAsItWas) {
  VARIANT source = Make({VT_BSTR, 0, 0, u"not a number"});
  VARIANT destination = Make({VT_BSTR, 0, 0, u"kept"});
  EXPECT_EQ(VariantChangeType(&destination, &source, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(BstrToText(destination.bstrVal), u"kept");
  VariantClear(&source);
  VariantClear(&destination);
}

TEST(VariantChangeType, ConvertsInPlaceWithoutLeaking) {
  VARIANT v = Make({VT_BSTR, 0, 0, u"5"});
  // Source and destination are the same variant, so the text has to be read before it is freed and
  // replaced by the number. The second call goes the other way, and the final clear frees the text
  // it made.
  ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 5);
  ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_BSTR), S_OK);
  EXPECT_EQ(BstrToText(v.bstrVal), u"5");
  VariantClear(&v);
}

TEST(VariantChangeType, ReadsThroughAReference) {
  int32_t value = 17;
  VARIANT ref;
  ref.vt = VT_BYREF | VT_I4;
  // The variant points at the local and owns nothing, so it needs no clearing, but the local must
  // outlive the call.
  ref.plVal = &value;
  VARIANT result;
  ASSERT_EQ(VariantChangeType(&result, &ref, 0, VT_BSTR), S_OK);
  EXPECT_EQ(BstrToText(result.bstrVal), u"17");
  VariantClear(&result);
}

TEST(VariantChangeType, InterfacesConvertByQueryInterface) {
  TrackedObject plain;  // answers IUnknown only
  auto* counter = new TestCounter();
  VARIANT fromPlain;
  fromPlain.vt = VT_UNKNOWN;
  // Stored without AddRef: the variant borrows the object and is therefore not cleared. The count
  // of 1 checked after the refused conversion shows that no reference was left behind.
  fromPlain.punkVal = &plain;
  VARIANT result;
  EXPECT_EQ(VariantChangeType(&result, &fromPlain, 0, VT_DISPATCH), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(plain.count, 1u);

  VARIANT fromCounter;
  fromCounter.vt = VT_UNKNOWN;
  fromCounter.punkVal = static_cast<IDispatch*>(counter);
  ASSERT_EQ(VariantChangeType(&result, &fromCounter, 0, VT_DISPATCH), S_OK);
  EXPECT_EQ(result.pdispVal, static_cast<IDispatch*>(counter));
  // Gives back the reference that the successful conversion put into result, which leaves just the
  // test's own for the Release below.
  VariantClear(&result);

  // A null interface has nothing to query, yet converts successfully to a null VT_DISPATCH.
  VARIANT none;
  none.vt = VT_UNKNOWN;
  ASSERT_EQ(VariantChangeType(&result, &none, 0, VT_DISPATCH), S_OK);
  EXPECT_EQ(result.vt, VT_DISPATCH);
  EXPECT_EQ(result.pdispVal, nullptr);
  counter->Release();
  EXPECT_EQ(TestCounter::LiveObjects(), 0);
}

TEST(VariantChangeType, ObjectToValueReadsItsValuePropertyUnlessForbidden) {
  auto* counter = new TestCounter();
  VARIANT put = Make({VT_I4, 7});
  // A property put has to pass its new value as an argument named DISPID_PROPERTYPUT, hence one
  // argument and one named argument in params.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&put, &named, 1, 1};
  // The name before :: is looked up among namespaces and types, so the local pointer called
  // counter does not get in the way.
  ASSERT_EQ(counter->Invoke(counter::Value, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr), S_OK);

  VARIANT object;
  object.vt = VT_DISPATCH;
  object.pdispVal = counter;
  VARIANT result;
  ASSERT_EQ(VariantChangeType(&result, &object, 0, VT_BSTR), S_OK);
  EXPECT_EQ(BstrToText(result.bstrVal), u"7");
  VariantClear(&result);
  // With the flag set the object's value property may not be read, so the same object that just
  // gave "7" has no value to convert.
  EXPECT_EQ(VariantChangeType(&result, &object, VARIANT_NOVALUEPROP, VT_I4), DISP_E_TYPEMISMATCH);
  counter->Release();
}

}  // namespace

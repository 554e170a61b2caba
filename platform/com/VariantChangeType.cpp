/*
 * Converts one tagged value into another kind in three stages: a by-reference source is read
 * through its pointer, the value is reduced to a Scalar, and the Scalar is turned into the
 * requested kind. VariantChangeType checks both kinds first, builds the result in a local and
 * replaces the destination only once that has worked. Same-kind requests and the targets VT_NULL
 * and VT_ERROR are settled before the Scalar stage. VARIANT has no destructor, so ownership is
 * tracked by hand: the dereferenced value borrows from the source and is not cleared, while the
 * result owns what it holds until it is handed over.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

namespace {

// The shapes a conversion starts from, read out of the source once.
struct Scalar {
  // Tells which of the fields below counts; Empty, Null and Error carry no further data.
  enum class Kind { Empty, Null, Integer, Real, Boolean, Text, Object, Error } kind = Kind::Empty;
  int64_t integer = 0;
  double real = 0;
  bool boolean = false;
  std::u16string text;
  IUnknown* object = nullptr;  // not owned; the source holds it
  bool isDispatch = false;
};

// Integer kinds with their ranges, in the order the conversions look them up.
struct IntegerKind {
  VARTYPE vt;
  int64_t min;
  int64_t max;
};
// VT_UI8 has no row: the upper half of its range does not fit the int64_t bounds.
constexpr std::array<IntegerKind, 9> IntegerKinds = {{
    {VT_I1, std::numeric_limits<int8_t>::min(), std::numeric_limits<int8_t>::max()},
    {VT_UI1, 0, std::numeric_limits<uint8_t>::max()},
    {VT_I2, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()},
    {VT_UI2, 0, std::numeric_limits<uint16_t>::max()},
    {VT_I4, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
    {VT_INT, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
    {VT_UI4, 0, std::numeric_limits<uint32_t>::max()},
    {VT_UINT, 0, std::numeric_limits<uint32_t>::max()},
    {VT_I8, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()},
}};

const IntegerKind* FindIntegerKind(VARTYPE vt) {
  auto it = std::find_if(IntegerKinds.begin(), IntegerKinds.end(), [vt](const IntegerKind& k) { return k.vt == vt; });
  // Null means that vt is not an integer target, which Convert uses to move on to the other kinds.
  return it == IntegerKinds.end() ? nullptr : &*it;
}

// Bytes a referenced value of each kind occupies.
struct ValueSize {
  VARTYPE vt;
  size_t bytes;
};
constexpr std::array<ValueSize, 17> ValueSizes = {{
    {VT_I1, 1}, {VT_UI1, 1}, {VT_I2, 2}, {VT_UI2, 2}, {VT_BOOL, 2}, {VT_I4, 4}, {VT_UI4, 4},
    {VT_INT, 4}, {VT_UINT, 4}, {VT_R4, 4}, {VT_ERROR, 4}, {VT_R8, 8}, {VT_I8, 8}, {VT_UI8, 8},
    {VT_BSTR, sizeof(BSTR)}, {VT_UNKNOWN, sizeof(IUnknown*)}, {VT_DISPATCH, sizeof(IDispatch*)},
}};

// A by-reference source is read through its pointer into a value that borrows what it holds.
HRESULT Dereference(const VARIANT& source, VARIANT& value) {
  value = VARIANT{};
  if (!(source.vt & VT_BYREF)) {
    // A bit copy takes no reference and duplicates no string, so the value must not be cleared and
    // must not outlive the source.
    value = source;
    return S_OK;
  }
  const VARTYPE base = source.vt & VT_TYPEMASK;
  if (!source.byref) return E_INVALIDARG;
  if (base == VT_VARIANT) {
    // Only one level of reference is followed; a referenced VARIANT that is itself by reference is
    // refused.
    if (source.pvarVal->vt & VT_BYREF) return DISP_E_BADVARTYPE;
    value = *source.pvarVal;
    return S_OK;
  }
  auto size = std::find_if(ValueSizes.begin(), ValueSizes.end(), [base](const ValueSize& s) { return s.vt == base; });
  // By-reference kinds without a row in ValueSizes, such as VT_CY and VT_DATE, end here.
  if (size == ValueSizes.end()) return DISP_E_BADVARTYPE;
  value.vt = base;
  std::memcpy(&value.llVal, source.byref, size->bytes);
  return S_OK;
}

bool ReadInteger(const VARIANT& v, int64_t& out) {
  switch (v.vt) {
    case VT_I1: out = v.cVal; return true;
    case VT_UI1: out = v.bVal; return true;
    case VT_I2: out = v.iVal; return true;
    // The union has no unsigned 16-bit member, so the cast undoes the sign: stored 65535 reads as
    // -1 in iVal and becomes 65535 again.
    case VT_UI2: out = static_cast<uint16_t>(v.iVal); return true;
    case VT_I4: case VT_INT: out = v.lVal; return true;
    case VT_UI4: case VT_UINT: out = v.ulVal; return true;
    case VT_I8: out = v.llVal; return true;
    default: return false;
  }
}

HRESULT ReadScalar(const VARIANT& v, Scalar& out) {
  using Kind = Scalar::Kind;
  // Integer kinds are taken first, so the switch below sees only the others; kinds unknown to both
  // give DISP_E_BADVARTYPE.
  if (ReadInteger(v, out.integer)) {
    out.kind = Kind::Integer;
    return S_OK;
  }
  switch (v.vt) {
    case VT_EMPTY: out.kind = Kind::Empty; return S_OK;
    case VT_NULL: out.kind = Kind::Null; return S_OK;
    case VT_R4: out.kind = Kind::Real; out.real = v.fltVal; return S_OK;
    case VT_R8: out.kind = Kind::Real; out.real = v.dblVal; return S_OK;
    case VT_BOOL: out.kind = Kind::Boolean; out.boolean = v.boolVal != VARIANT_FALSE; return S_OK;
    case VT_BSTR: out.kind = Kind::Text; out.text = BstrToText(v.bstrVal); return S_OK;
    case VT_ERROR: out.kind = Kind::Error; return S_OK;
    case VT_UNKNOWN: case VT_DISPATCH:
      out.kind = Kind::Object;
      // Borrowed without AddRef, so the Scalar may be used only while the VARIANT it was read from
      // still holds the object.
      out.object = v.punkVal;
      out.isDispatch = v.vt == VT_DISPATCH;
      return S_OK;
    default: return DISP_E_BADVARTYPE;
  }
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Decimal text: an optional sign, digits with an optional fraction, an optional exponent.
HRESULT ParseNumber(std::u16string_view text, double& out) {
  text = Trim(text);
  std::string ascii;
  for (char16_t c : text) {
    // The filter also keeps out words such as "inf" and "nan", which from_chars would accept as
    // numbers.
    const bool allowed = (c >= u'0' && c <= u'9') || c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-';
    if (!allowed) return DISP_E_TYPEMISMATCH;
    ascii += static_cast<char>(c);
  }
  // from_chars takes a leading minus but no leading plus, so "+5" is parsed as "5".
  if (!ascii.empty() && ascii.front() == '+') ascii.erase(0, 1);
  if (ascii.empty() || ascii.front() == '+') return DISP_E_TYPEMISMATCH;
  const char* end = ascii.data() + ascii.size();
  auto [ptr, ec] = std::from_chars(ascii.data(), end, out);
  if (ec == std::errc::result_out_of_range) return DISP_E_OVERFLOW;
  // The whole text must be used up: "1.5" passes, while "1.5.2" stops at the second point and is a
  // mismatch.
  if (ec != std::errc{} || ptr != end) return DISP_E_TYPEMISMATCH;
  return S_OK;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
  // The size test must come first, because std::equal reads as many units from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// The number a scalar stands for; texts are parsed.
HRESULT ToReal(const Scalar& s, double& out) {
  using Kind = Scalar::Kind;
  switch (s.kind) {
    case Kind::Empty: out = 0; return S_OK;
    case Kind::Integer: out = static_cast<double>(s.integer); return S_OK;
    case Kind::Real: out = s.real; return S_OK;
    // True counts as -1, the numeric value of VARIANT_TRUE, so a boolean converted to VT_I4 gives
    // -1 and not 1.
    case Kind::Boolean: out = s.boolean ? -1.0 : 0.0; return S_OK;
    case Kind::Text: return ParseNumber(s.text, out);
    default: return DISP_E_TYPEMISMATCH;
  }
}

// Rounds half to even, as the automation conversions do, and checks the range.
HRESULT ToInteger(const Scalar& s, const IntegerKind& kind, int64_t& out) {
  if (s.kind == Scalar::Kind::Integer) {
    // Integers are compared without passing through double, which would lose digits of 64-bit
    // values above 2^53.
    if (s.integer < kind.min || s.integer > kind.max) return DISP_E_OVERFLOW;
    out = s.integer;
    return S_OK;
  }
  double real = 0;
  if (HRESULT hr = ToReal(s, real); Failed(hr)) return hr;
  // Follows the current floating-point rounding mode; under the default one 2.5 gives 2 and 3.5
  // gives 4.
  const double rounded = std::nearbyint(real);
  // The bounds of a 64-bit kind are not exact doubles; compare against the next power of two.
  const double upper = kind.max == std::numeric_limits<int64_t>::max() ? 9223372036854775808.0 : static_cast<double>(kind.max) + 1;
  // The range is tested after rounding: for VT_I1 upper is 128, so 127.4 becomes 127 and fits,
  // while 127.5 becomes 128 and overflows. The negated form also turns NaN away, as its
  // comparisons are false, and the cast below is reached only with a value that fits.
  if (!(rounded >= static_cast<double>(kind.min) && rounded < upper)) return DISP_E_OVERFLOW;
  out = static_cast<int64_t>(rounded);
  return S_OK;
}

// Expects a value already checked against the range of vt by ToInteger, since the casts would cut
// off higher bits silently.
void StoreInteger(VARIANT& v, VARTYPE vt, int64_t value) {
  v.vt = vt;
  switch (vt) {
    case VT_I1: v.cVal = static_cast<int8_t>(value); break;
    case VT_UI1: v.bVal = static_cast<uint8_t>(value); break;
    case VT_I2: case VT_UI2: v.iVal = static_cast<int16_t>(value); break;
    case VT_I4: case VT_INT: v.lVal = static_cast<int32_t>(value); break;
    case VT_UI4: case VT_UINT: v.ulVal = static_cast<uint32_t>(value); break;
    default: v.llVal = value; break;
  }
}

HRESULT ToBoolean(const Scalar& s, bool& out) {
  if (s.kind == Scalar::Kind::Boolean) {
    out = s.boolean;
    return S_OK;
  }
  if (s.kind == Scalar::Kind::Text) {
    const std::u16string_view text = Trim(s.text);
    // The words are tried before numbers; other text must parse, so "0" gives false, "-1" gives
    // true and "yes" is a mismatch.
    if (EqualsIgnoringCase(text, u"true") || EqualsIgnoringCase(text, u"false")) {
      out = EqualsIgnoringCase(text, u"true");
      return S_OK;
    }
  }
  double real = 0;
  if (HRESULT hr = ToReal(s, real); Failed(hr)) return hr;
  // No rounding takes place here, so 0.25 is true although it would convert to the integer 0.
  out = real != 0;
  return S_OK;
}

std::u16string Widen(const char* begin, const char* end) {
  std::u16string out;
  // to_chars writes a small e for the exponent; the text form uses a capital one, as in "1E+15".
  for (const char* p = begin; p != end; ++p) out += static_cast<char16_t>(*p == 'e' ? 'E' : *p);
  return out;
}

// Up to 15 significant digits, exponent form for very large and very small magnitudes.
std::u16string RealText(double value) {
  // Negative zero also compares equal to 0, so it is written without a sign.
  if (value == 0) return u"0";
  char buffer[64];
  // Fifteen digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return Widen(buffer, result.ptr);
}

std::u16string IntegerText(int64_t value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Widen(buffer, result.ptr);
}

HRESULT ToText(const Scalar& s, uint16_t flags, std::u16string& out) {
  using Kind = Scalar::Kind;
  switch (s.kind) {
    case Kind::Empty: out.clear(); return S_OK;
    case Kind::Integer: out = IntegerText(s.integer); return S_OK;
    case Kind::Real: out = RealText(s.real); return S_OK;
    case Kind::Text: out = s.text; return S_OK;
    case Kind::Boolean:
      if (flags & VARIANT_ALPHABOOL)
        out = s.boolean ? u"True" : u"False";
      else
        out = s.boolean ? u"-1" : u"0";
      return S_OK;
    default: return DISP_E_TYPEMISMATCH;
  }
}

HRESULT ToInterface(const Scalar& s, VARTYPE vt, VARIANT& out) {
  out.vt = vt;
  out.punkVal = nullptr;
  // An empty source and a null object both succeed with a null interface pointer of the requested
  // kind.
  if (s.kind == Scalar::Kind::Empty) return S_OK;
  if (s.kind != Scalar::Kind::Object) return DISP_E_TYPEMISMATCH;
  if (!s.object) return S_OK;
  const IID& iid = vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown;
  void* queried = nullptr;
  if (Failed(s.object->QueryInterface(iid, &queried)) || !queried) {
    // Back to VT_EMPTY, so that the caller's cleanup finds no interface to release.
    out.vt = VT_EMPTY;
    return DISP_E_TYPEMISMATCH;
  }
  // The reference gained from QueryInterface passes to out, so there is no AddRef here.
  out.punkVal = static_cast<IUnknown*>(queried);
  return S_OK;
}

HRESULT Convert(const Scalar& s, uint16_t flags, VARTYPE vt, VARIANT& out);

// An object converts to a plain value through its value property, unless the caller forbids it.
HRESULT ConvertObjectValue(const Scalar& s, uint16_t flags, VARTYPE vt, VARIANT& out) {
  // Without IDispatch there is no value property to read, so a VT_UNKNOWN source is a mismatch for
  // plain targets.
  if (!s.isDispatch || !s.object || (flags & VARIANT_NOVALUEPROP)) return DISP_E_TYPEMISMATCH;
  DISPPARAMS none;
  VARIANT value;
  const HRESULT hr = static_cast<IDispatch*>(s.object)->Invoke(DISPID_VALUE, GUID_NULL, LOCALE_USER_DEFAULT,
                                                                DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
  if (Failed(hr)) return DISP_E_TYPEMISMATCH;
  Scalar inner;
  HRESULT result = ReadScalar(value, inner);
  // A value property that yields another object is refused, which limits the lookup to one level
  // and keeps Convert from recursing further.
  if (Succeeded(result)) result = inner.kind == Scalar::Kind::Object ? DISP_E_TYPEMISMATCH : Convert(inner, flags, vt, out);
  // Cleared only after the conversion and on failure too, because this call owns what Invoke
  // returned.
  VariantClear(&value);
  return result;
}

HRESULT Convert(const Scalar& s, uint16_t flags, VARTYPE vt, VARIANT& out) {
  using Kind = Scalar::Kind;
  // out arrives as VT_EMPTY, so any source readable as a Scalar converts to empty by leaving it
  // alone.
  if (vt == VT_EMPTY) return S_OK;
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) return ToInterface(s, vt, out);
  // Must follow the interface targets above, which take the object itself and not its value.
  if (s.kind == Kind::Object) return ConvertObjectValue(s, flags, vt, out);
  if (s.kind == Kind::Null || s.kind == Kind::Error) return DISP_E_TYPEMISMATCH;
  if (const IntegerKind* kind = FindIntegerKind(vt)) {
    int64_t value = 0;
    if (HRESULT hr = ToInteger(s, *kind, value); Failed(hr)) return hr;
    StoreInteger(out, vt, value);
    return S_OK;
  }
  switch (vt) {
    case VT_R8: case VT_R4: {
      double value = 0;
      if (HRESULT hr = ToReal(s, value); Failed(hr)) return hr;
      // Finite values beyond the float range, such as 1e39, overflow; infinities and NaN pass
      // through to the cast.
      if (vt == VT_R4 && std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
      out.vt = vt;
      if (vt == VT_R8) out.dblVal = value; else out.fltVal = static_cast<float>(value);
      return S_OK;
    }
    case VT_BOOL: {
      bool value = false;
      if (HRESULT hr = ToBoolean(s, value); Failed(hr)) return hr;
      out.vt = VT_BOOL;
      out.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    }
    case VT_BSTR: {
      std::u16string text;
      if (HRESULT hr = ToText(s, flags, text); Failed(hr)) return hr;
      out.bstrVal = BstrFromText(text);
      if (!out.bstrVal) return E_OUTOFMEMORY;
      // The tag is set only once the string exists, so a failed allocation leaves out empty.
      out.vt = VT_BSTR;
      return S_OK;
    }
    default: return DISP_E_BADVARTYPE;
  }
}

// Target kinds a conversion can produce.
constexpr std::array<VARTYPE, 16> TargetKinds = {
    VT_EMPTY, VT_NULL, VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_INT, VT_UI4, VT_UINT, VT_I8,
    VT_R4, VT_R8, VT_BOOL, VT_BSTR, VT_UNKNOWN,
};

bool IsTargetKind(VARTYPE vt) {
  // Checked before the same-kind shortcut, so even VT_DATE to VT_DATE is refused with
  // DISP_E_BADVARTYPE.
  return vt == VT_DISPATCH || vt == VT_ERROR || std::find(TargetKinds.begin(), TargetKinds.end(), vt) != TargetKinds.end();
}

HRESULT ConvertInto(const VARIANT& value, uint16_t flags, VARTYPE vt, VARIANT& out) {
  // The value only borrows its contents, so a deep copy is needed to give the result its own
  // string or reference.
  if (value.vt == vt) return VariantCopy(&out, &value);
  // VT_NULL can be reached only from VT_EMPTY or, through the line above, from VT_NULL itself.
  if (vt == VT_NULL) return value.vt == VT_EMPTY ? (out.vt = VT_NULL, S_OK) : DISP_E_TYPEMISMATCH;
  if (vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
  Scalar scalar;
  if (HRESULT hr = ReadScalar(value, scalar); Failed(hr)) return hr;
  return Convert(scalar, flags, vt, out);
}

}  // namespace

HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, uint16_t flags, VARTYPE vt) {
  if (!destination || !source) return E_INVALIDARG;
  if (!IsValidVariantType(source->vt)) return DISP_E_BADVARTYPE;
  if (!IsTargetKind(vt)) return DISP_E_BADVARTYPE;
  VARIANT value;
  if (HRESULT hr = Dereference(*source, value); Failed(hr)) return hr;
  // The result is made aside, so that a failure leaves the destination as it was and the
  // destination may be the source itself.
  VARIANT result;
  if (HRESULT hr = ConvertInto(value, flags, vt, result); Failed(hr)) {
    VariantClear(&result);
    return hr;
  }
  // Clearing may free what the source held when both are the same VARIANT; the result no longer
  // depends on it.
  if (HRESULT hr = VariantClear(destination); Failed(hr)) {
    VariantClear(&result);
    return hr;
  }
  *destination = result;
  // The bit copy above hands ownership to the destination, so the result is not cleared.
  return S_OK;
}

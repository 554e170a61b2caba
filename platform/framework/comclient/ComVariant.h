#pragma once
#include <cstdint>
#include "platform/com/Variant.h"
#include "platform/framework/core/ObjectClass.h"

class ComObject;

// An owned VARIANT as a class member: copies are deep, and it is never streamed.
struct VariantValue {
  VariantValue() = default;
  VariantValue(const VariantValue& other) { VariantCopy(&value, &other.value); }
  VariantValue& operator=(const VariantValue& other) {
    if (this != &other) VariantCopy(&value, &other.value);
    return *this;
  }
  ~VariantValue() { VariantClear(&value); }

  VARIANT value;
};

template <>
struct FieldTraits<VariantValue> {
  static bool Equal(const VariantValue& a, const VariantValue& b);
  static void Copy(VariantValue& to, const VariantValue& from) { to = from; }
  static void Save(ByteStream&, const VariantValue&) {}
  static void Load(ByteStream&, VariantValue&) {}
};

// The window framework's VARIANT holder. Reads convert as the object model converts and give
// the empty value of the kind asked for (0, false, empty text, no object) when they cannot.
class ComVariant : public ObjectClass<ComVariant> {
public:
  static constexpr std::u16string_view ClassName = u"ComVariant";
  static auto Members() { return MemberList(Field(&ComVariant::value_)); }

  ComVariant() = default;
  // A deep copy of the value (by-reference values are copied as the references they are).
  explicit ComVariant(const VARIANT& value);
  explicit ComVariant(int32_t value);
  explicit ComVariant(std::u16string_view text);

  const VARIANT& Get() const { return value_.value; }
  // Cleared, for a callee to fill.
  VARIANT* Receive();
  void Clear() { VariantClear(&value_.value); }
  VARTYPE Type() const { return value_.value.vt; }
  bool IsEmpty() const { return value_.value.vt == VT_EMPTY; }

  void SetInt32(int32_t value);
  void SetDouble(double value);
  void SetBool(bool value);
  void SetText(std::u16string_view text);
  void SetObject(IUnknown* object);  // takes a reference of its own; null gives an empty value

  int32_t ToInt32() const;
  double ToDouble() const;
  bool ToBool() const;
  WideText ToText() const;
  // The IUnknown of an object value, with one reference for the caller; null otherwise.
  IUnknown* ToUnknown() const;
  // Lets `holder` hold the value's object; an empty holder when the value is no object.
  void ToObject(ComObject& holder) const;

  // The conversion as the object model makes it: S_OK and `out` filled, or why not.
  HRESULT ChangeType(VARTYPE vt, VARIANT& out) const;

private:
  VariantValue value_;
};

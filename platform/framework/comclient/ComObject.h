#pragma once
#include <cstdint>
#include <string_view>
#include "platform/com/ComPtr.h"
#include "platform/framework/core/ObjectClass.h"

// The held interface of a COM holder: copies share it (one more reference), equality is COM
// identity, and it is never streamed.
struct ComReference {
  ComPtr<IUnknown> pointer;
};

template <>
struct FieldTraits<ComReference> {
  static bool Equal(const ComReference& a, const ComReference& b) {
    return IsSameComObject(a.pointer.Get(), b.pointer.Get());
  }
  static void Copy(ComReference& to, const ComReference& from) { to.pointer = from.pointer; }
  static void Save(ByteStream&, const ComReference&) {}
  static void Load(ByteStream&, ComReference&) {}
};

// The window framework's holder of one component object and the code of the last late-bound
// call made on it (0 for success; the codes are DispatchError's). Copies share the object and
// start with code 0; AssignFrom shares it and keeps the target's code; Reset empties the holder
// and keeps the code; destruction releases the object and sets the code to 0.
class ComObject : public ObjectClass<ComObject> {
public:
  static constexpr std::u16string_view ClassName = u"ComObject";
  static auto Members() { return MemberList(Field(&ComObject::object_)); }

  ComObject() = default;
  // Holds `object` with a reference of its own.
  explicit ComObject(IUnknown* object) { Hold(object); }
  ComObject(const ComObject& other) : ObjectClass(other), object_(other.object_) {}
  ComObject& operator=(const ComObject& other) {
    AssignFrom(other);
    return *this;
  }
  ~ComObject() override;

  IUnknown* Get() const { return object_.pointer.Get(); }
  bool IsEmpty() const { return !object_.pointer; }
  // Holds `object` (a reference of its own), releasing what was held; null empties the holder.
  void Hold(IUnknown* object) { object_.pointer = ComPtr<IUnknown>(object); }
  void Release() { object_.pointer.Reset(); }

  // Makes the object from a class-id text ("{...}") or a ProgID, leading characters up to U+0020
  // skipped, and puts it into its running state. Only a made object replaces the held one.
  HRESULT CreateFromText(std::u16string_view clsidOrProgId);

  int32_t LastError = 0;

private:
  ComReference object_;
};

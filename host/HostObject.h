#pragma once
#include <type_traits>
#include <utility>
#include "host/HostCallError.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"

// A host text for one call: an empty result of the allocation is E_OUTOFMEMORY.
class HostString {
public:
  explicit HostString(std::u16string_view text);
  ~HostString() { SysFreeString(text_); }
  HostString(const HostString&) = delete;
  HostString& operator=(const HostString&) = delete;
  operator BSTR() const { return text_; }

private:
  BSTR text_;
};

// A variant argument for one call (a text or an integer), cleared afterwards.
class HostVariant {
public:
  explicit HostVariant(std::u16string_view text);
  explicit HostVariant(int32_t value);
  ~HostVariant() { VariantClear(&value_); }
  HostVariant(const HostVariant&) = delete;
  HostVariant& operator=(const HostVariant&) = delete;
  const VARIANT& Get() const { return value_; }

private:
  VARIANT value_;
};

// Takes over a text the host returned.
WideText TakeHostText(BSTR text);

// The base of the typed host wrappers: one reference to one host object (empty at first,
// released when replaced or destroyed) and the three failure rules of every call: an empty
// reference raises E_POINTER, a failed text allocation E_OUTOFMEMORY, a negative result itself.
template <typename Interface>
class HostObject {
public:
  using InterfaceType = Interface;

  HostObject() = default;
  explicit HostObject(ComPtr<Interface> object) : object_(std::move(object)) {}

  bool IsEmpty() const { return !object_; }
  Interface* Get() const { return object_.Get(); }
  const ComPtr<Interface>& Reference() const { return object_; }
  void Reset() { object_.Reset(); }
  bool IsSameObject(const HostObject& other) const { return IsSameComObject(Get(), other.Get()); }

protected:
  Interface* Require() const {
    if (!object_) throw HostCallError(E_POINTER);
    return object_.Get();
  }

  template <typename Method, typename... Args>
  void Call(Method method, Args&&... args) const {
    Interface* object = Require();
    const HRESULT hr = (object->*method)(std::forward<Args>(args)...);
    if (Failed(hr)) throw HostCallError::FromCall(hr, object, Interface::Iid);
  }

  // A call whose last argument receives a new host object, wrapped as Wrapper.
  template <typename Wrapper, typename Method, typename... Args>
  Wrapper Fetch(Method method, Args&&... args) const {
    ComPtr<typename Wrapper::InterfaceType> result;
    Call(method, std::forward<Args>(args)..., result.GetAddressOf());
    return Wrapper(std::move(result));
  }

  // A call whose last argument receives a plain value.
  template <typename Value, typename Method, typename... Args>
  Value Read(Method method, Args&&... args) const {
    Value value{};
    Call(method, std::forward<Args>(args)..., &value);
    return value;
  }

  template <typename Method>
  WideText ReadText(Method method) const {
    BSTR text = nullptr;
    Call(method, &text);
    return TakeHostText(text);
  }

private:
  ComPtr<Interface> object_;
};

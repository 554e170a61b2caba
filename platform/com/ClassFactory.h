#pragma once
#include <atomic>
#include <new>
#include <span>
#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"

// Makes the objects of one class.
struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
  virtual HRESULT LockServer(int32_t lock) = 0;  // non-zero locks, zero unlocks
};

inline constexpr IID IID_IClassFactory = MakeGuid(0x00000001, 0x0000, 0x0000, 0xC000, 0x000000000046);

template <>
struct InterfaceId<IClassFactory> {
  static constexpr const IID& value = IID_IClassFactory;
};

// How a component's module names its classes: the class id and the function that makes one object.
using CreateFunction = HRESULT (*)(IUnknown* outer, REFIID iid, void** object);
struct ClassEntry {
  CLSID clsid;
  CreateFunction create;
};

// The class factory of one table row; each factory counts its own references.
class ClassFactory final : public IClassFactory {
public:
  explicit ClassFactory(CreateFunction create) : create_(create) {}

  HRESULT QueryInterface(REFIID iid, void** object) override;
  uint32_t AddRef() override;
  uint32_t Release() override;
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT LockServer(int32_t lock) override;

  // Locks taken through LockServer in this process and not yet released.
  static int32_t ServerLocks();

private:
  std::atomic<uint32_t> count_{1};
  CreateFunction create_;
};

// A module's DllGetClassObject over its class table: the factory of `clsid` asked for `iid`,
// CLASS_E_CLASSNOTAVAILABLE for a class the table does not hold.
HRESULT GetClassObjectFrom(std::span<const ClassEntry> classes, REFCLSID clsid, REFIID iid, void** out);

// The create function of a component class T, which is default-constructible and starts life
// holding one reference for its creator. Aggregation is not offered.
template <typename T>
HRESULT CreateComponent(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  T* created = new (std::nothrow) T();
  if (!created) return E_OUTOFMEMORY;
  const HRESULT hr = created->QueryInterface(iid, object);
  created->Release();
  return hr;
}

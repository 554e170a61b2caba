/*
 * Serves class objects from a module's table: GetClassObjectFrom finds the row and wraps its
 * create function in a new ClassFactory, whose CreateInstance calls that function. Server locks
 * are counted once for all factories.
 */
#include "platform/com/ClassFactory.h"

namespace {
std::atomic<int32_t> serverLocks{0};
}

HRESULT ClassFactory::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(iid == IID_IUnknown || iid == IID_IClassFactory)) return E_NOINTERFACE;
  *object = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

uint32_t ClassFactory::AddRef() { return ++count_; }

uint32_t ClassFactory::Release() {
  const uint32_t left = --count_;
  // Decides on the value the decrement returned; once the reference is given up, another thread
  // may delete the object, so count_ must not be read again.
  if (left == 0) delete this;
  return left;
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  return create_(outer, iid, object);
}

HRESULT ClassFactory::LockServer(int32_t lock) {
  if (lock)
    ++serverLocks;
  else if (serverLocks.load() > 0)
    --serverLocks;
  return S_OK;
}

int32_t ClassFactory::ServerLocks() { return serverLocks.load(); }

HRESULT GetClassObjectFrom(std::span<const ClassEntry> classes, REFCLSID clsid, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  for (const ClassEntry& entry : classes) {
    if (!(entry.clsid == clsid)) continue;
    ClassFactory* factory = new (std::nothrow) ClassFactory(entry.create);
    if (!factory) return E_OUTOFMEMORY;
    const HRESULT hr = factory->QueryInterface(iid, out);
    // The factory starts at 1. A successful query makes it 2 and this leaves the caller's 1; after
    // a failed query it drops to 0 and deletes the factory.
    factory->Release();
    return hr;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

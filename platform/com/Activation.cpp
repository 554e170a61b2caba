/*
 * Turns a class id or ProgID into a class object and creates instances through its factory. A
 * request looks first among the objects registered at run time, then in the manifests of the
 * active contexts, whose server module is loaded on demand. The calling thread must have called
 * CoInitialize before it asks for a class object. Registrations and loaded servers are shared by
 * the process, each list under its own mutex, while the apartment count belongs to the thread.
 */
#include "platform/com/Activation.h"
#include <dlfcn.h>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>
#include "platform/com/ClassFactory.h"
#include "platform/com/ComPtr.h"
#include "platform/base/TextCodec.h"

namespace {

// Counts nested CoInitialize calls on this thread; zero means class objects are refused.
thread_local uint32_t apartmentDepth = 0;

constexpr uint32_t KnownContexts = CLSCTX_ALL | CLSCTX_INPROC_SERVER16;
constexpr uint32_t InProcessContexts = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_SERVER16;

struct RegisteredClass {
  uint32_t cookie;
  CLSID clsid;
  ComPtr<IUnknown> object;
  uint32_t context;
};
std::mutex registryMutex;
std::vector<RegisteredClass> registeredClasses;
// Raised before use, so the first cookie is 1 and the 0 written on a failed registration stays
// distinct from it.
uint32_t lastRegistration = 0;

// Server modules stay loaded for the life of the process: objects they made may be held anywhere.
std::mutex modulesMutex;
std::map<std::string, DllGetClassObjectFunction> loadedServers;

HRESULT LoadServer(const std::u16string& path, DllGetClassObjectFunction& entry) {
  entry = nullptr;
  if (path.empty()) return CO_E_DLLNOTFOUND;
  const std::string native = ToUtf8(path);
  // Held through dlopen, so that two threads asking for one server do not both load it. The
  // server's static initialisers run under this lock and must not activate a manifest class
  // themselves.
  std::lock_guard lock(modulesMutex);
  if (auto it = loadedServers.find(native); it != loadedServers.end()) {
    entry = it->second;
    return S_OK;
  }
  std::error_code error;
  // With the error_code overload a path that can't be examined gives false instead of an
  // exception. A missing file is thus told apart from one that exists but does not load.
  if (!std::filesystem::is_regular_file(native, error)) return CO_E_DLLNOTFOUND;
  void* module = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return CO_E_ERRORINDLL;
  entry = reinterpret_cast<DllGetClassObjectFunction>(dlsym(module, "DllGetClassObject"));
  if (!entry) return CO_E_ERRORINDLL;
  loadedServers.emplace(native, entry);
  return S_OK;
}

HRESULT RegisteredClassObject(REFCLSID clsid, uint32_t context, REFIID iid, void** out) {
  ComPtr<IUnknown> object;
  {
    // The lock covers only the copying of the reference. QueryInterface runs after it is released,
    // so the object may register or revoke classes from there.
    std::lock_guard lock(registryMutex);
    // The loop goes on after a match: of two registrations that both fit, the later one wins.
    for (const RegisteredClass& r : registeredClasses)
      if (r.clsid == clsid && (r.context & context)) object = r.object;
  }
  if (!object) return REGDB_E_CLASSNOTREG;
  return object->QueryInterface(iid, out);
}

// The class in the thread's active context, else in the process default.
const ManifestClass* FindManifestClass(REFCLSID clsid, ActivationContext::Pointer& owner) {
  for (ActivationContext::Pointer context : {ActivationContext::ThreadActive(), ActivationContext::ProcessDefault()}) {
    if (!context) continue;
    if (const ManifestClass* entry = context->FindClass(clsid)) {
      // The caller holds the context through owner while it uses the entry, and needs it to work
      // out the server's path.
      owner = std::move(context);
      return entry;
    }
  }
  return nullptr;
}

HRESULT ServerClassObject(REFCLSID clsid, REFIID iid, void** out) {
  ActivationContext::Pointer owner;
  const ManifestClass* entry = FindManifestClass(clsid, owner);
  if (!entry) return REGDB_E_CLASSNOTREG;
  DllGetClassObjectFunction getClassObject = nullptr;
  if (HRESULT hr = LoadServer(owner->ServerPathOf(*entry), getClassObject); Failed(hr)) return hr;
  try {
    const HRESULT hr = getClassObject(clsid, iid, out);
    // Success with a null pointer becomes a failure, so callers need to test only the result code.
    if (Succeeded(hr) && !*out) return E_NOINTERFACE;
    return hr;
  } catch (...) {
    *out = nullptr;
    return E_UNEXPECTED;  // nothing may cross the module's boundary by exception
  }
}

// Drops spaces as well as control characters, everything up to U+0020, at the front only.
std::u16string_view SkipLeadingControls(std::u16string_view text) {
  while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
  return text;
}

}  // namespace

// S_FALSE is a success too and must be balanced: two calls give S_OK then S_FALSE, and two
// CoUninitialize calls bring the count back to 0.
HRESULT CoInitialize(void*) { return apartmentDepth++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  // A surplus call is ignored; without the test the unsigned count would wrap and the thread would
  // seem initialised.
  if (apartmentDepth > 0) --apartmentDepth;
}

bool IsApartmentInitialized() { return apartmentDepth > 0; }

HRESULT CLSIDFromString(const OLECHAR* text, CLSID* out) {
  if (!out) return E_INVALIDARG;
  *out = GUID_NULL;
  if (!text || !GuidFromText(text, *out)) return CO_E_CLASSSTRING;
  return S_OK;
}

HRESULT IIDFromString(const OLECHAR* text, IID* out) {
  if (!out) return E_INVALIDARG;
  *out = GUID_NULL;
  if (!text || !GuidFromText(text, *out)) return E_INVALIDARG;
  return S_OK;
}

HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* out) {
  if (!out || !progId) return E_INVALIDARG;
  *out = GUID_NULL;
  // Only manifests are searched, since run-time registrations carry no ProgID. The thread's
  // context takes precedence over the process default.
  for (const ActivationContext::Pointer& context : {ActivationContext::ThreadActive(), ActivationContext::ProcessDefault()}) {
    if (!context) continue;
    if (const ManifestClass* entry = context->FindProgId(progId)) {
      *out = entry->clsid;
      return S_OK;
    }
  }
  return CO_E_CLASSSTRING;
}

HRESULT CLSIDFromText(std::u16string_view text, CLSID* out) {
  if (!out) return E_INVALIDARG;
  *out = GUID_NULL;
  // The copy supplies the terminating null that the pointer-taking functions below rely on and a
  // view need not have.
  const std::u16string trimmed(SkipLeadingControls(text));
  if (trimmed.empty()) return CO_E_CLASSSTRING;
  return trimmed.front() == u'{' ? CLSIDFromString(trimmed.c_str(), out) : CLSIDFromProgID(trimmed.c_str(), out);
}

HRESULT CoGetClassObject(REFCLSID clsid, uint32_t context, void*, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (context == 0 || (context & ~KnownContexts)) return E_INVALIDARG;
  if (!IsApartmentInitialized()) return CO_E_NOTINITIALIZED;
  const HRESULT registered = RegisteredClassObject(clsid, context, iid, out);
  // Any other result is final: a registered object that lacks the interface reports its own error,
  // and no server is tried in its place.
  if (registered != REGDB_E_CLASSNOTREG) return registered;
  if (!(context & InProcessContexts)) return REGDB_E_CLASSNOTREG;
  return ServerClassObject(clsid, iid, out);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, uint32_t context, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  ComPtr<IClassFactory> factory;
  if (HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, factory.GetVoidAddressOf()); Failed(hr))
    return hr;
  const HRESULT hr = factory->CreateInstance(outer, iid, out);
  // Clears whatever a failing factory may have left, so no caller takes it for an object.
  if (Failed(hr)) *out = nullptr;
  return hr;
}

HRESULT CreateInstanceFromText(std::u16string_view clsidOrProgId, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  CLSID clsid;
  if (HRESULT hr = CLSIDFromText(clsidOrProgId, &clsid); Failed(hr)) return hr;
  return CoCreateInstance(clsid, nullptr, CLSCTX_ALL, iid, out);
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, uint32_t context, uint32_t, uint32_t* cookie) {
  if (!cookie) return E_INVALIDARG;
  *cookie = 0;
  if (!classObject || context == 0) return E_INVALIDARG;
  std::lock_guard lock(registryMutex);
  *cookie = ++lastRegistration;
  // The list holds its own reference until the cookie is revoked, so the caller may release its
  // own.
  registeredClasses.push_back({*cookie, clsid, ComPtr<IUnknown>(classObject), context});
  return S_OK;
}

HRESULT CoRevokeClassObject(uint32_t cookie) {
  // Being declared before the lock, it is destroyed after it, and a final release that calls back
  // into the registry finds the mutex free.
  ComPtr<IUnknown> revoked;  // released outside the lock
  std::lock_guard lock(registryMutex);
  for (auto it = registeredClasses.begin(); it != registeredClasses.end(); ++it) {
    if (it->cookie != cookie) continue;
    revoked = std::move(it->object);
    registeredClasses.erase(it);
    return S_OK;
  }
  return CO_E_OBJNOTREG;
}

HRESULT OleRun(IUnknown* object) { return object ? S_OK : E_INVALIDARG; }

std::u16string ModuleFolderOf(const void* addressInModule) {
  Dl_info info{};
  if (!addressInModule || !dladdr(addressInModule, &info) || !info.dli_fname || !*info.dli_fname) return {};
  char resolved[PATH_MAX];
  // Symbolic links are resolved, so a module loaded as /a/x.so that links to /b/x.so gives /b, the
  // folder of the real file.
  const char* path = realpath(info.dli_fname, resolved);
  // The main program may be named as it was started; the kernel knows its path.
  if (!path) path = realpath("/proc/self/exe", resolved);
  // Like a failed lookup above, this gives an empty folder, which callers must expect.
  if (!path) return {};
  return FromUtf8(std::filesystem::path(path).parent_path().string());
}

#pragma once
#include <string>
#include <string_view>
#include "platform/com/ActivationContext.h"
#include "platform/com/Unknown.h"

// Where an object may be served from; this object model serves classes in process only.
constexpr uint32_t CLSCTX_INPROC_SERVER = 0x1;
constexpr uint32_t CLSCTX_INPROC_HANDLER = 0x2;
constexpr uint32_t CLSCTX_LOCAL_SERVER = 0x4;
constexpr uint32_t CLSCTX_INPROC_SERVER16 = 0x8;
constexpr uint32_t CLSCTX_REMOTE_SERVER = 0x10;
constexpr uint32_t CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

constexpr uint32_t REGCLS_MULTIPLEUSE = 1;

// The calling thread's apartment: counted, so every successful CoInitialize wants a
// CoUninitialize. The first answers S_OK, later ones S_FALSE.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
bool IsApartmentInitialized();

// Class ids from text. CLSIDFromString reads the braced form; CLSIDFromProgID looks the ProgID up
// in the active activation context, then the process default (CO_E_CLASSSTRING when unknown);
// CLSIDFromText skips leading characters up to U+0020 and does either, by the leading "{".
HRESULT CLSIDFromString(const OLECHAR* text, CLSID* out);
HRESULT IIDFromString(const OLECHAR* text, IID* out);  // E_INVALIDARG when the text does not read
HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* out);
HRESULT CLSIDFromText(std::u16string_view text, CLSID* out);

// Creation. A class is served by an object registered with CoRegisterClassObject, else by the
// active activation context, else the process default: its file is loaded beside the context's
// module and asked for its DllGetClassObject. Failures: CO_E_NOTINITIALIZED (no apartment on this
// thread), REGDB_E_CLASSNOTREG (no context knows the class, or it is not asked in process),
// CO_E_DLLNOTFOUND (the file is missing), CO_E_ERRORINDLL (it does not load or lacks the entry),
// E_INVALIDARG (an unknown context bit or none), else what the class object answers.
HRESULT CoGetClassObject(REFCLSID clsid, uint32_t context, void* reserved, REFIID iid, void** out);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, uint32_t context, REFIID iid, void** out);
HRESULT CreateInstanceFromText(std::u16string_view clsidOrProgId, REFIID iid, void** out);

// Class objects made available by the running program itself (tests, the host).
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, uint32_t context, uint32_t flags, uint32_t* cookie);
HRESULT CoRevokeClassObject(uint32_t cookie);  // CO_E_OBJNOTREG for an unknown cookie

// Puts an object into its running state; objects here always run.
HRESULT OleRun(IUnknown* object);

// The folder of the loaded module that contains the address, as an absolute path; empty when the
// address is in no module.
std::u16string ModuleFolderOf(const void* addressInModule);

// The entry a component's shared object exports (with C linkage) for the classes it serves.
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID clsid, REFIID iid, void** out);

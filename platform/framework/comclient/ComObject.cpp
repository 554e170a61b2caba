#include "platform/framework/comclient/ComObject.h"
#include "platform/com/Activation.h"

namespace {

// In-process server, in-process handler, local server and remote server; without the remote
// server when the first set is refused as a whole.
constexpr uint32_t FullContext = 0x17;
constexpr uint32_t LocalContext = 0x7;

}  // namespace

ComObject::~ComObject() {
  MarkBeingDestroyed();
  object_.pointer.Reset();
  LastError = 0;
}

HRESULT ComObject::CreateFromText(std::u16string_view clsidOrProgId) {
  CLSID clsid;
  if (HRESULT hr = CLSIDFromText(clsidOrProgId, &clsid); Failed(hr)) return hr;
  ComPtr<IUnknown> created;
  HRESULT hr = CoCreateInstance(clsid, nullptr, FullContext, IID_IUnknown, created.GetVoidAddressOf());
  if (hr == E_INVALIDARG) hr = CoCreateInstance(clsid, nullptr, LocalContext, IID_IUnknown, created.GetVoidAddressOf());
  if (Failed(hr)) return hr;
  if (!created) return E_NOINTERFACE;
  if (hr = OleRun(created.Get()); Failed(hr)) return hr;
  object_.pointer = std::move(created);
  return S_OK;
}

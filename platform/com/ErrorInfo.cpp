/*
 * Carries a failure's description from the failing component to its caller through one slot per
 * thread. ReportError builds a reference-counted error object and puts it there; GetErrorInfo or
 * TakeErrorDescription takes it out, which empties the slot. A description must therefore be
 * fetched on the thread that set it, and before a later SetErrorInfo replaces it.
 */
#include "platform/com/ErrorInfo.h"
#include <atomic>
#include <new>
#include <string>
#include "platform/com/ComPtr.h"

namespace {

class ErrorObject final : public IErrorInfo {
public:
  ErrorObject(REFIID iid, std::u16string_view source, std::u16string_view description)
      : iid_(iid), source_(source), description_(description) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_IErrorInfo)) return E_NOINTERFACE;
    *object = static_cast<IErrorInfo*>(this);
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return ++count_; }
  uint32_t Release() override {
    const uint32_t left = --count_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetGUID(GUID* iid) override {
    if (!iid) return E_INVALIDARG;
    *iid = iid_;
    return S_OK;
  }
  HRESULT GetSource(BSTR* source) override { return HandOut(source_, source); }
  HRESULT GetDescription(BSTR* description) override { return HandOut(description_, description); }
  HRESULT GetHelpFile(BSTR* helpFile) override { return HandOut(std::u16string_view{}, helpFile); }
  HRESULT GetHelpContext(uint32_t* helpContext) override {
    if (!helpContext) return E_INVALIDARG;
    *helpContext = 0;
    return S_OK;
  }

private:
  // Gives the caller a BSTR of its own to free, so the text can outlive the error object. A null
  // from BstrFromText is reported as lack of memory.
  static HRESULT HandOut(std::u16string_view text, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = BstrFromText(text);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  std::atomic<uint32_t> count_{1};
  IID iid_;
  std::u16string source_;
  std::u16string description_;
};

thread_local ComPtr<IErrorInfo> threadErrorInfo;

}  // namespace

HRESULT CreateErrorObject(REFIID iid, std::u16string_view source, std::u16string_view description, IErrorInfo** out) {
  if (!out) return E_POINTER;
  *out = new (std::nothrow) ErrorObject(iid, source, description);
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT SetErrorInfo(uint32_t reserved, IErrorInfo* info) {
  if (reserved != 0) return E_INVALIDARG;
  threadErrorInfo = ComPtr<IErrorInfo>(info);
  return S_OK;
}

HRESULT GetErrorInfo(uint32_t reserved, IErrorInfo** info) {
  if (!info) return E_INVALIDARG;
  *info = nullptr;
  if (reserved != 0) return E_INVALIDARG;
  *info = threadErrorInfo.Detach();
  return *info ? S_OK : S_FALSE;
}

HRESULT ReportError(HRESULT code, REFIID iid, std::u16string_view description) {
  return ReportError(code, iid, std::u16string_view{}, description);
}

HRESULT ReportError(HRESULT code, REFIID iid, std::u16string_view source, std::u16string_view description) {
  ComPtr<IErrorInfo> info;
  // A failure to create the object is not reported: the given code is returned either way, so a
  // component can fail with a single return statement.
  if (Succeeded(CreateErrorObject(iid, source, description, info.GetAddressOf()))) SetErrorInfo(0, info.Get());
  return code;
}

std::u16string TakeErrorDescription(IUnknown* object, REFIID iid) {
  ComPtr<IErrorInfo> info;
  // Taken before the checks, so that an early return does not leave the description behind for
  // some later, unrelated failure.
  GetErrorInfo(0, info.GetAddressOf());
  if (!object || !info) return {};
  ComPtr<ISupportErrorInfo> support;
  // If the object does not vouch for this interface, the description may stem from an earlier call
  // to something else, so it is dropped.
  if (Failed(object->QueryInterface(IID_ISupportErrorInfo, support.GetVoidAddressOf())) || !support ||
      support->InterfaceSupportsErrorInfo(iid) != S_OK)
    return {};
  BSTR description = nullptr;
  if (Failed(info->GetDescription(&description))) return {};
  std::u16string text = BstrToText(description);
  SysFreeString(description);
  return text;
}

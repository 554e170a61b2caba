#include "host/CorelDRAW_CPG.h"
#include "platform/base/TextCodec.h"

HostApplication CorelDRAW_CPG::SharedApplication;

CorelDRAW_CPG::CorelDRAW_CPG() { SharedApplication.Reset(); }

HRESULT CorelDRAW_CPG::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IVGAppPlugin) {
    *object = PluginInterface();
    ++RefCount;
    return S_OK;
  }
  return E_NOINTERFACE;
}

uint32_t CorelDRAW_CPG::AddRef() { return static_cast<uint32_t>(++RefCount); }

uint32_t CorelDRAW_CPG::Release() {
  const int32_t count = --RefCount;
  if (count == 0) DestroyAndDelete(true);
  return static_cast<uint32_t>(count);
}

HRESULT CorelDRAW_CPG::GetTypeInfoCount(uint32_t*) { return NotImplemented(); }
HRESULT CorelDRAW_CPG::GetTypeInfo(uint32_t, LCID, ITypeInfo**) { return NotImplemented(); }
HRESULT CorelDRAW_CPG::GetIDsOfNames(REFIID, OLECHAR**, uint32_t, LCID, DISPID*) { return NotImplemented(); }

namespace {

// The command id the host passes. Only a text (or a reference to one) is read; any other kind
// counts as an empty id instead of being read as a text it is not.
WideText CommandIdOf(const VARIANT& argument) {
  if (argument.vt == VT_BSTR) return BstrToText(argument.bstrVal);
  if (argument.vt == (VT_BYREF | VT_BSTR) && argument.pbstrVal) return BstrToText(*argument.pbstrVal);
  return {};
}

}  // namespace

HRESULT CorelDRAW_CPG::Invoke(DISPID id, REFIID, LCID, uint16_t, DISPPARAMS* params, VARIANT*,
                              EXCEPINFO*, uint32_t*) {
  if (!params || (params->cArgs && !params->rgvarg)) return S_OK;
  try {
    if (id == DISPID_PLUGIN_COMMAND && params->cArgs == 1)
      FireCommand(CommandIdOf(params->rgvarg[0]));
    else if (id == DISPID_PLUGIN_COMMAND_STATE && params->cArgs == 3)
      AnswerCommandState(*params);
  } catch (const HostCallError&) {
    // A failure inside the plug-in must not cross into the host: the call still answers S_OK.
  }
  return S_OK;
}

void CorelDRAW_CPG::AnswerCommandState(DISPPARAMS& params) {
  const int32_t documents = SharedApplication.GetDocumentList().GetCount();
  if (documents <= 0) return;
  const int answer = FireCommandState(CommandIdOf(params.rgvarg[2]));
  VARIANT& out = params.rgvarg[1];
  // The answer goes only into a by-reference boolean the host really passed.
  if (out.vt == (VT_BYREF | VT_BOOL) && out.pboolVal) *out.pboolVal = answer == 0 ? VARIANT_TRUE : VARIANT_FALSE;
}

HRESULT CorelDRAW_CPG::OnHostLoad(IVGApplication* application) {
  SharedApplication.Reset();
  if (!application) return S_OK;
  const HostApplication host{ComPtr<IVGApplication>(application)};
  if (!Application.IsSameObject(host)) Application = host;
  SharedApplication = host;
  try {
    LoadEvent.Fire(this);
  } catch (const HostCallError&) {
  }
  return S_OK;
}

HRESULT CorelDRAW_CPG::OnHostSessionStart() {
  try {
    SessionStartEvent.Fire(this);
  } catch (const HostCallError&) {
  }
  return S_OK;
}

HRESULT CorelDRAW_CPG::OnHostSessionStop() {
  try {
    SessionStopEvent.Fire(this);
  } catch (const HostCallError&) {
  }
  return S_OK;
}

HRESULT CorelDRAW_CPG::OnHostUnload() {
  try {
    UnloadEvent.Fire(this);
  } catch (const HostCallError&) {
  }
  if (SharedApplication.IsEmpty()) return S_OK;
  try {
    CancelSubscription();
  } catch (const HostCallError&) {
    // The shared reference is given back all the same.
  }
  SharedApplication.Reset();
  return S_OK;
}

void CorelDRAW_CPG::CancelSubscription() {
  if (EventCookie == 0) return;
  SharedApplication.UnadviseEvents(EventCookie);
  EventCookie = 0;
}

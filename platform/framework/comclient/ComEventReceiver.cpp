/*
 * Subscribes to one event interface of a COM source and passes its events on as calls of Event.
 * Connect finds the connection point and registers the embedded sink there; the source then calls
 * the sink's Invoke, which goes through Receive. A non-zero cookie_ marks a live connection.
 * Disconnect withdraws the sink, and both a new Connect and the destructor run it, so that the
 * source does not go on calling a sink whose receiver has moved on or is gone.
 */
#include "platform/framework/comclient/ComEventReceiver.h"
#include "platform/com/Activation.h"

ComEventReceiver::ComEventReceiver() : sink_(*this) {}

// Binds the sink to the new object, since a sink refers to its receiver for life.
ComEventReceiver::ComEventReceiver(const ComEventReceiver& other) : ObjectClass(other), sink_(*this) {}

ComEventReceiver::~ComEventReceiver() {
  MarkBeingDestroyed();
  Disconnect();
}

HRESULT ComEventReceiver::EventIidFromText(std::u16string_view text, IUnknown*, IID* out) {
  if (!out) return E_POINTER;
  *out = GUID_NULL;
  if (text.empty()) return E_NOTIMPL;
  // The COM parsers need a terminated string, which a view does not promise.
  const std::u16string terminated(text);
  if (terminated.front() == u'{') return IIDFromString(terminated.c_str(), out);
  return CLSIDFromProgID(terminated.c_str(), out);
}

HRESULT ComEventReceiver::Connect(IUnknown* source, REFIID iid) {
  if (!source || iid == GUID_NULL) return E_INVALIDARG;
  Disconnect();
  ComPtr<IConnectionPoint> point;
  {
    ComPtr<IConnectionPointContainer> container;
    if (HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, container.GetVoidAddressOf()); Failed(hr))
      return hr;
    if (HRESULT hr = container->FindConnectionPoint(iid, point.GetAddressOf()); Failed(hr)) return hr;
    if (!point) return CONNECT_E_NOCONNECTION;
  }
  // The sink answers for the interface from here on, so that the point may ask for it.
  iid_ = iid;
  uint32_t cookie = 0;
  // A cookie of 0 counts as failure even with a success code, because 0 means "not connected"
  // here. Events fired during Advise are answered but not handed on, as cookie_ is not yet set.
  if (HRESULT hr = point->Advise(&sink_, &cookie); Failed(hr) || cookie == 0) {
    iid_ = GUID_NULL;
    return Failed(hr) ? hr : CONNECT_E_CANNOTCONNECT;
  }
  source_ = ComPtr<IUnknown>(source);
  point_ = std::move(point);
  cookie_ = cookie;
  return S_OK;
}

void ComEventReceiver::Disconnect() {
  if (point_ && cookie_) point_->Unadvise(cookie_);
  point_.Reset();
  source_.Reset();
  iid_ = GUID_NULL;
  cookie_ = 0;
}

void ComEventReceiver::Receive(DISPID id, const DISPPARAMS* params, VARIANT* result) {
  Arguments args;
  if (params && params->rgvarg)
    for (uint32_t i = params->cArgs; i > 0; --i) args.emplace_back(params->rgvarg[i - 1]);
  ComVariant answer;
  Event.Fire(this, source_.Get(), id, &args, &answer);
  if (result) VariantCopy(result, &answer.Get());
}

HRESULT ComEventReceiver::EventSink::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  const IID& connected = receiver_.iid_;
  // Without a connection iid_ is GUID_NULL, and the extra test keeps a request for GUID_NULL from
  // matching it.
  if (iid != IID_IUnknown && iid != IID_IDispatch && (connected == GUID_NULL || iid != connected)) return E_NOINTERFACE;
  *object = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

HRESULT ComEventReceiver::EventSink::GetTypeInfoCount(uint32_t* count) {
  if (!count) return E_INVALIDARG;
  *count = 0;
  return S_OK;
}

HRESULT ComEventReceiver::EventSink::GetTypeInfo(uint32_t, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT ComEventReceiver::EventSink::GetIDsOfNames(REFIID, OLECHAR**, uint32_t, LCID, DISPID*) { return E_NOTIMPL; }

// Every event is answered S_OK, connected or not; only a connected receiver hands it on.
HRESULT ComEventReceiver::EventSink::Invoke(DISPID id, REFIID, LCID, uint16_t, DISPPARAMS* params, VARIANT* result,
                                       EXCEPINFO* exception, uint32_t*) {
  // The caller's memory may be uninitialised, and the VariantCopy in Receive clears its
  // destination before writing.
  if (result) VariantInit(result);
  if (exception) *exception = EXCEPINFO{};
  if (receiver_.IsConnected()) receiver_.Receive(id, params, result);
  return S_OK;
}

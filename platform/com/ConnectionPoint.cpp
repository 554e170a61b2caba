/*
 * Keeps the sinks subscribed to one event interface and calls them when the owner fires an event.
 * Advise stores a sink as an IDispatch under a new cookie, Unadvise removes it by that cookie, and
 * Fire works on a copy of the list. References to the point are counted on its container.
 */
#include "platform/com/ConnectionPoint.h"
#include <algorithm>

ConnectionPoint::ConnectionPoint(IConnectionPointContainer* container, REFIID eventIid)
    : container_(container), eventIid_(eventIid) {}

HRESULT ConnectionPoint::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(iid == IID_IUnknown || iid == IID_IConnectionPoint)) return E_NOINTERFACE;
  *object = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

// The container's count stands in for one of its own. container_ is held uncounted, since a
// counted pointer would keep the container alive through itself.
uint32_t ConnectionPoint::AddRef() { return container_->AddRef(); }
uint32_t ConnectionPoint::Release() { return container_->Release(); }

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = eventIid_;
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = container_;
  container_->AddRef();
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, uint32_t* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!sink) return E_POINTER;
  ComPtr<IDispatch> dispatch;
  // The event interface is a dispatch interface, so its pointer is called as an IDispatch.
  if (Failed(sink->QueryInterface(eventIid_, dispatch.GetVoidAddressOf())) &&
      Failed(sink->QueryInterface(IID_IDispatch, dispatch.GetVoidAddressOf())))
    return CONNECT_E_CANNOTCONNECT;
  // Guards against a sink that reports success yet hands back null, which Fire would later call
  // through.
  if (!dispatch) return CONNECT_E_CANNOTCONNECT;
  if (nextCookie_ == 0) return CONNECT_E_ADVISELIMIT;  // all 2^32 - 1 cookies handed out
  *cookie = nextCookie_++;
  sinks_.push_back({*cookie, std::move(dispatch)});
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(uint32_t cookie) {
  auto it = std::find_if(sinks_.begin(), sinks_.end(), [cookie](const Sink& s) { return s.cookie == cookie; });
  if (cookie == 0 || it == sinks_.end()) return CONNECT_E_NOCONNECTION;
  // The sink is released after it left the list, in case its release reaches back here.
  ComPtr<IDispatch> leaving = std::move(it->dispatch);
  sinks_.erase(it);
  return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** connections) {
  if (!connections) return E_POINTER;
  *connections = nullptr;
  return E_NOTIMPL;
}

HRESULT ConnectionPoint::Fire(DISPID id, std::span<const VARIANT> args) {
  // The copies hold references, so a sink that unadvises itself during its event stays alive until
  // the loop ends, and changes to sinks_ cannot disturb the iteration.
  std::vector<ComPtr<IDispatch>> receivers;
  receivers.reserve(sinks_.size());
  for (const Sink& s : sinks_) receivers.push_back(s.dispatch);
  // The sinks read the arguments; they do not own them, so a shallow reversed copy serves all.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  HRESULT first = S_OK;
  for (const ComPtr<IDispatch>& receiver : receivers) {
    DISPPARAMS params;
    // With arguments a, b, c the array holds c, b, a, so the first declared argument is at index
    // cArgs - 1.
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    params.cArgs = static_cast<uint32_t>(reversed.size());
    const HRESULT hr = receiver->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    // If the sinks answer S_OK, failure A and failure B, the result is A.
    if (Failed(hr) && Succeeded(first)) first = hr;
  }
  return first;
}

HRESULT FindConnectionPointAmong(std::initializer_list<ConnectionPoint*> points, REFIID iid, IConnectionPoint** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  for (ConnectionPoint* point : points) {
    // Null entries are skipped, so a container may list a point it does not have.
    if (point && point->EventIid() == iid) {
      *out = point;
      point->AddRef();
      return S_OK;
    }
  }
  return CONNECT_E_NOCONNECTION;
}

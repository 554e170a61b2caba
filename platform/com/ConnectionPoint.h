#pragma once
#include <initializer_list>
#include <span>
#include <vector>
#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPointInterfaces.h"

// A connection point that an event source embeds, one per event interface. Its reference count is
// the container's: it lives as long as the object that embeds it. Sinks are asked for the event
// interface and, failing that, for IDispatch; every event is delivered through IDispatch::Invoke.
// Like its owner it belongs to one apartment thread and takes no locks.
class ConnectionPoint final : public IConnectionPoint {
public:
  ConnectionPoint(IConnectionPointContainer* container, REFIID eventIid);
  ConnectionPoint(const ConnectionPoint&) = delete;
  ConnectionPoint& operator=(const ConnectionPoint&) = delete;

  HRESULT QueryInterface(REFIID iid, void** object) override;
  uint32_t AddRef() override;
  uint32_t Release() override;

  HRESULT GetConnectionInterface(IID* iid) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT Advise(IUnknown* sink, uint32_t* cookie) override;  // cookies start at 1 and are never reused
  HRESULT Unadvise(uint32_t cookie) override;                 // CONNECT_E_NOCONNECTION for unknown cookies
  HRESULT EnumConnections(IEnumConnections** connections) override;  // E_NOTIMPL

  const IID& EventIid() const { return eventIid_; }
  size_t SinkCount() const { return sinks_.size(); }
  // Drops every sink (the source's destruction or shut-down).
  void UnadviseAll() { sinks_.clear(); }

  // Calls event `id` on every sink with `args` in declared order (they are handed over in reverse,
  // as dispatch calls take them). Sinks Advised or Unadvised during the call take effect next time.
  // Every sink is called; the answer is the first failure, else S_OK.
  HRESULT Fire(DISPID id, std::span<const VARIANT> args = {});

private:
  struct Sink {
    uint32_t cookie;
    ComPtr<IDispatch> dispatch;
  };

  IConnectionPointContainer* container_;  // the owner; not counted
  IID eventIid_;
  std::vector<Sink> sinks_;
  uint32_t nextCookie_ = 1;
};

// FindConnectionPoint for a container with the given points: the point of `iid` with one reference
// for the caller, CONNECT_E_NOCONNECTION when none serves it.
HRESULT FindConnectionPointAmong(std::initializer_list<ConnectionPoint*> points, REFIID iid, IConnectionPoint** out);

#pragma once
#include <atomic>
#include <string_view>
#include <vector>
#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPointInterfaces.h"
#include "platform/framework/comclient/ComVariant.h"
#include "platform/framework/events/EventBinding.h"
#include "platform/framework/core/ObjectClass.h"

// An event sink that an object embeds, with one connection to one event interface of one source.
// Each event the source fires arrives as the sink's IDispatch::Invoke and is handed on through
// Event with the source, the dispatch id, the arguments in declared order and a result the
// handler may fill. Copies take the header only: a copy is never connected.
class ComEventReceiver : public ObjectClass<ComEventReceiver> {
public:
  static constexpr std::u16string_view ClassName = u"ComEventReceiver";
  static auto Members() { return MemberList(); }

  using Arguments = std::vector<ComVariant>;
  EventBinding<IUnknown*, DISPID, const Arguments*, ComVariant*> Event;

  ComEventReceiver();
  ComEventReceiver(const ComEventReceiver& other);
  ComEventReceiver& operator=(const ComEventReceiver& other) {
    AssignFrom(other);
    return *this;
  }
  ~ComEventReceiver() override;

  // The id of the event interface a text names: "{...}" as an interface id, another text as a
  // ProgID; an empty text asks `source` for its default outgoing interface, which the object
  // model does not describe, so it fails with E_NOTIMPL.
  static HRESULT EventIidFromText(std::u16string_view text, IUnknown* source, IID* out);

  // Connects to `source`'s connection point for `iid`, ending a connection held before. On
  // failure nothing stays connected.
  HRESULT Connect(IUnknown* source, REFIID iid);
  void Disconnect();

  bool IsConnected() const { return cookie_ != 0; }
  const IID& ConnectedIid() const { return iid_; }
  uint32_t Cookie() const { return cookie_; }
  IUnknown* Source() const { return source_.Get(); }
  // The sink itself (no reference added), as the source sees it.
  IDispatch* Sink() { return &sink_; }

private:
  class EventSink final : public IDispatch {
  public:
    explicit EventSink(ComEventReceiver& receiver) : receiver_(receiver) {}
    HRESULT QueryInterface(REFIID iid, void** object) override;
    uint32_t AddRef() override { return ++count_; }
    // The sink is part of its receiver: the count never frees it.
    uint32_t Release() override { return --count_; }
    HRESULT GetTypeInfoCount(uint32_t* count) override;
    HRESULT GetTypeInfo(uint32_t index, LCID locale, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID iid, OLECHAR** names, uint32_t count, LCID locale, DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID iid, LCID locale, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, uint32_t* argError) override;

  private:
    ComEventReceiver& receiver_;
    std::atomic<uint32_t> count_{1};  // the receiver's own reference, never given back
  };

  void Receive(DISPID id, const DISPPARAMS* params, VARIANT* result);

  EventSink sink_;
  ComPtr<IUnknown> source_;
  IID iid_ = GUID_NULL;
  ComPtr<IConnectionPoint> point_;
  uint32_t cookie_ = 0;
};

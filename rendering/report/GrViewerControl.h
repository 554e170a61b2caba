#pragma once
#include <array>
#include <span>
#include <string_view>
#include "platform/framework/controls/ActiveXControlSite.h"
#include "platform/framework/comclient/ComObject.h"
#include "platform/framework/events/OwnedEventTarget.h"
#include "rendering/report/GrViewerEvents.h"

// What the wrappers of the component's three viewer controls have in common: the control object
// every member call goes through, one event slot per event of the control, the event target, and
// the connection of the site's control events to them. A wrapper names itself, gives its class id
// (and event interface id, where the control has one to connect) and its event table:
//
//   class GrDesigner : public GrViewerControl<GrDesigner, 9> {
//     static constexpr std::u16string_view ClassName = u"GrDesigner";
//     static constexpr std::u16string_view ControlClassIdText = u"{...}";
//     static std::span<const GrViewerEventSpec> EventTable();
//   };
template <typename Derived, size_t Count>
class GrViewerControl : public ObjectClass<Derived, ActiveXControlSite> {
public:
  static constexpr size_t EventCount = Count;
  static constexpr std::u16string_view ControlEventsIdText = u"";
  // Compared by identity; a copy takes the site part and shares the control object.
  static auto Members() { return MemberList(ByIdentity(), Field(&GrViewerControl::Object)); }

  GrViewerControl() { ConnectEvents(); }
  GrViewerControl(const GrViewerControl& other) : GrViewerControl() { this->AssignFrom(other); }
  GrViewerControl& operator=(const GrViewerControl& other) {
    this->AssignFrom(other);
    return *this;
  }
  ~GrViewerControl() override {
    this->MarkBeingDestroyed();
    GrViewerEvents::Detach(EventTarget, Events);
    GrViewerEvents::DestroyOwnSite(*this);
    Object.Release();
  }

  // Makes the event target, fixes the class id and binds the site's control event.
  void ConnectEvents() {
    GrViewerEvents::Connect(*this, EventTarget, Derived::ControlClassIdText, Derived::ControlEventsIdText,
                            &GrViewerControl::DispatchEvent);
  }

  // The site's control-event handler: decodes the event onto its slot; always 0.
  static int DispatchEvent(ObjectBase* owner, ObjectBase*, int32_t, DISPID id, const VARIANT* args,
                           uint32_t count) {
    if (auto* wrapper = dynamic_cast<Derived*>(owner))
      GrViewerEvents::Deliver(Derived::EventTable(), wrapper->Events, wrapper, id, args, count);
    return 0;
  }
  static size_t SlotOf(DISPID id) { return GrViewerEvents::SlotOf(Derived::EventTable(), id); }

  ComObject Object;
  std::array<GrViewerEvents::Slot, Count> Events;
  OwnedEventTarget EventTarget;
};

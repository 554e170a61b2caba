#pragma once
#include <array>
#include <string_view>
#include "platform/framework/ActiveXControlSite.h"
#include "platform/framework/ComObject.h"
#include "platform/framework/OwnedEventTarget.h"
#include "rendering/GrViewerEvents.h"

// The report component's designer. The program never creates it as a control: a wrapper only
// carries the object of a report event for the time of one delivery. The site keeps a control
// only while its window exists, so the carried object stands in Object. Its control's events
// would be decoded onto 9 slots.
class GrDesigner : public ObjectClass<GrDesigner, ActiveXControlSite> {
public:
  static constexpr std::u16string_view ClassName = u"GrDesigner";
  static auto Members() { return MemberList(ByIdentity(), Field(&GrDesigner::Object, fields::NoCompare)); }

  static constexpr std::u16string_view ControlClassIdText = u"{6EDD80CB-9F08-4C71-B406-479E5CB80FCE}";
  static constexpr size_t EventCount = 9;

  GrDesigner();
  GrDesigner(const GrDesigner& other);
  GrDesigner& operator=(const GrDesigner& other) {
    AssignFrom(other);
    return *this;
  }
  ~GrDesigner() override;

  void ConnectEvents();

  static int DispatchEvent(ObjectBase* owner, ObjectBase* sender, int32_t tag, DISPID id, const VARIANT* args,
                           uint32_t count);
  static size_t SlotOf(DISPID id);

  ComObject Object;
  std::array<GrViewerEvents::Slot, EventCount> Events;
  OwnedEventTarget EventTarget;
};

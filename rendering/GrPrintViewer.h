#pragma once
#include <array>
#include <string_view>
#include "platform/framework/ActiveXControlSite.h"
#include "platform/framework/ComObject.h"
#include "platform/framework/OwnedEventTarget.h"
#include "rendering/GrViewerEvents.h"

// The report component's print viewer. The program never creates it as a control: a wrapper
// only carries the object of a report event in Object for the time of one delivery. Its
// control's events would be decoded onto 17 slots.
class GrPrintViewer : public ObjectClass<GrPrintViewer, ActiveXControlSite> {
public:
  static constexpr std::u16string_view ClassName = u"GrPrintViewer";
  static auto Members() { return MemberList(ByIdentity(), Field(&GrPrintViewer::Object, fields::NoCompare)); }

  static constexpr std::u16string_view ControlClassIdText = u"{44CBB5DE-5AFB-4C3D-8F3F-0F70CA5372AD}";
  static constexpr size_t EventCount = 17;

  GrPrintViewer();
  GrPrintViewer(const GrPrintViewer& other);
  GrPrintViewer& operator=(const GrPrintViewer& other) {
    AssignFrom(other);
    return *this;
  }
  ~GrPrintViewer() override;

  void ConnectEvents();

  static int DispatchEvent(ObjectBase* owner, ObjectBase* sender, int32_t tag, DISPID id, const VARIANT* args,
                           uint32_t count);
  static size_t SlotOf(DISPID id);

  ComObject Object;
  std::array<GrViewerEvents::Slot, EventCount> Events;
  OwnedEventTarget EventTarget;
};

#pragma once
#include <array>
#include <span>
#include <string_view>
#include "platform/framework/comclient/ComEventReceiver.h"
#include "platform/framework/comclient/ComObject.h"
#include "platform/framework/events/EventBinding.h"
#include "platform/framework/events/SharedEventTarget.h"
#include "rendering/report/GrPrinter.h"
#include "rendering/report/GrReportHeader.h"

// One converted argument of a report event: an integer, a text, or an object in a holder of the
// event's own wrapper class (borrowed for the time of the delivery).
struct GrEventValue {
  int32_t integer = 0;
  WideText text;
  const ComObject* object = nullptr;
};

// The report component's report object. It is created from its class id and connected to the
// component's event interface; each event that arrives is converted and raised on its slot.
// Nothing in the program binds the slots, so a raise ends at an empty slot.
class GrReport : public ObjectClass<GrReport, ComObject> {
public:
  static constexpr std::u16string_view ClassName = u"GrReport";
  // Compared by identity; a copy shares the component object and the receiver's header only.
  static auto Members() { return MemberList(ByIdentity(), Field(&GrReport::EventReceiver)); }

  static constexpr size_t EventCount = 28;
  using EventSlot = EventBinding<DISPID, std::span<const GrEventValue>>;

  GrReport();
  GrReport(const GrReport& other);
  GrReport& operator=(const GrReport& other) {
    AssignFrom(other);
    return *this;
  }
  ~GrReport() override;

  // Creates the component object from ReportClassIdText and connects to the interface of
  // ReportEventsIdText; true only when both succeed.
  bool CreateAndConnect();
  bool CreateAndConnect(std::u16string_view classIdText, std::u16string_view eventsIdText);

  void DesignPaperLength(double value);
  void DesignPaperWidth(double value);
  bool LoadFromFile(std::u16string_view fileName);
  // Exports as kind 5 (PDF) with the first flag off; the second flag comes from the caller.
  bool ExportDirect(std::u16string_view fileName, bool secondFlag);
  GrReportHeader ReportHeader(std::u16string_view name);
  GrPrinter Printer();
  GrReportHeader InsertReportHeader();

  // The slot of a dispatch id; EventCount for an id the report does not know.
  static size_t SlotOf(DISPID id);
  // Delivers slot `slot` with its converted arguments; the handler's result, or 0.
  int RaiseEvent(size_t slot, std::span<const GrEventValue> args);

  // The receiver's handler: selects the event by id, converts its arguments and raises it.
  static int DispatchEvent(ObjectBase* owner, ObjectBase* sender, int32_t tag, IUnknown* source, DISPID id,
                           const ComEventReceiver::Arguments* args, ComVariant* result);

  ComEventReceiver EventReceiver;
  std::array<EventSlot, EventCount> Events;
  SharedEventTarget* EventTarget = nullptr;

private:
  void DeliverEvent(size_t slot, const ComEventReceiver::Arguments& args);
};

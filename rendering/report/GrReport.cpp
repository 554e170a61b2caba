/*
 * Creates the report object, connects a receiver to its event interface and forwards member calls
 * to it late-bound. The calls need an object, so CreateAndConnect or an assignment from a
 * connected report comes first. Arriving events go from the receiver through the shared event
 * target to DispatchEvent.
 */
#include "rendering/report/GrReport.h"
#include "host/ModuleGlobals.h"
#include "rendering/report/GrAccess.h"

namespace {
constexpr int32_t PdfExportKind = 5;
constexpr bool ExportFirstFlag = false;
}  // namespace

GrReport::GrReport() {
  EventTarget = SharedEventTarget::Create(this);
  if (!EventTarget) ExitOnAllocationFailure();
  // Bound before any connection exists, so the first event to arrive already finds its handler.
  EventReceiver.Event.Bind(&GrReport::DispatchEvent, EventTarget, 0);
}

// Delegating first gives the copy an event target of its own, which names the copy as owner and
// not `other`.
GrReport::GrReport(const GrReport& other) : GrReport() { AssignFrom(other); }

GrReport::~GrReport() {
  MarkBeingDestroyed();
  // The target loses its owner before the object and the receiver are let go, so an event raised
  // meanwhile has no report to reach.
  EventTarget->DetachOwner();
  EventTarget->Release();
  EventTarget = nullptr;
  ComObject::Release();
  LastError = 0;
  EventReceiver.Disconnect();
  for (EventSlot& slot : Events) slot.Bind(nullptr, nullptr, 0);
}

bool GrReport::CreateAndConnect() { return CreateAndConnect(ReportClassIdText, ReportEventsIdText); }

bool GrReport::CreateAndConnect(std::u16string_view classIdText, std::u16string_view eventsIdText) {
  if (Failed(CreateFromText(classIdText))) return false;
  IID events = GUID_NULL;
  // The interface id is looked up with the help of the created object, hence the order. A failure
  // from here on returns false but leaves that object held.
  if (Failed(ComEventReceiver::EventIidFromText(eventsIdText, Get(), &events))) return false;
  if (IsEmpty() || events == GUID_NULL) return false;
  return Succeeded(EventReceiver.Connect(Get(), events));
}

void GrReport::DesignPaperLength(double value) {
  DispatchCallVoid(*this, DispatchAccess::Put, u"DesignPaperLength", 2, u"CSf", {value});
}

void GrReport::DesignPaperWidth(double value) {
  DispatchCallVoid(*this, DispatchAccess::Put, u"DesignPaperWidth", 2, u"CSf", {value});
}

bool GrReport::LoadFromFile(std::u16string_view fileName) {
  return DispatchCallBool(*this, DispatchAccess::Call, u"LoadFromFile", 3, u"CSBS", {fileName});
}

bool GrReport::ExportDirect(std::u16string_view fileName, bool secondFlag) {
  return DispatchCallBool(*this, DispatchAccess::Call, u"ExportDirect", 3, u"CSBnSBB",
                          {PdfExportKind, fileName, ExportFirstFlag, secondFlag});
}

GrReportHeader GrReport::ReportHeader(std::u16string_view name) {
  return GetWrapped<GrReportHeader>(*this, DispatchAccess::Get, u"ReportHeader", 3, u"CSCS", {name});
}

GrPrinter GrReport::Printer() { return GetWrapped<GrPrinter>(*this, DispatchAccess::Get, u"Printer", 0, u""); }

GrReportHeader GrReport::InsertReportHeader() {
  return GetWrapped<GrReportHeader>(*this, DispatchAccess::Call, u"InsertReportHeader", 0, u"");
}

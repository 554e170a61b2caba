/*
 * Names and colours a report header section and reaches its controls, all late-bound. Controls
 * asks the component at each call and returns a new wrapper, so nothing is cached here.
 */
#include "rendering/report/GrReportHeader.h"
#include "rendering/report/GrAccess.h"

namespace {
constexpr int32_t HeaderBackColor = 0xFFFFFF;  // white, 0x00BBGGRR
}

GrControls GrReportHeader::Controls() {
  return GetWrapped<GrControls>(*this, DispatchAccess::Get, u"Controls", 0, u"");
}

void GrReportHeader::Name(ComObject& holder, std::u16string_view name) {
  DispatchCallVoid(holder, DispatchAccess::Put, u"Name", 2, u"CSS", {name});
}

void GrReportHeader::BackColor(ComObject& holder) {
  DispatchCallVoid(holder, DispatchAccess::Put, u"BackColor", 2, u"CSn", {HeaderBackColor});
}

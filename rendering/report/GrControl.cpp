/*
 * Places and colours a report control through late-bound puts, each on the object in the holder it
 * is given, and hands out the control's barcode view as a separate wrapper.
 */
#include "rendering/report/GrControl.h"
#include "rendering/report/GrAccess.h"
#include "rendering/report/GrBarcode.h"

namespace {
constexpr int32_t ControlForeColor = 0;  // black, 0x00BBGGRR
}

// The class header only declares GrBarcode, which itself derives from GrControl, so this body has
// to stand where both classes are complete.
GrBarcode GrControl::AsBarcode() { return GetWrapped<GrBarcode>(*this, DispatchAccess::Get, u"AsBarcode", 0, u""); }

void GrControl::ForeColor(ComObject& holder) {
  DispatchCallVoid(holder, DispatchAccess::Put, u"ForeColor", 2, u"CSn", {ControlForeColor});
}

void GrControl::Left(ComObject& holder, double value) {
  DispatchCallVoid(holder, DispatchAccess::Put, u"Left", 2, u"CSf", {value});
}

void GrControl::Top(ComObject& holder, double value) {
  DispatchCallVoid(holder, DispatchAccess::Put, u"Top", 2, u"CSf", {value});
}

void GrControl::Width(ComObject& holder, double value) {
  DispatchCallVoid(holder, DispatchAccess::Put, u"Width", 2, u"CSf", {value});
}

void GrControl::Height(ComObject& holder, double value) {
  DispatchCallVoid(holder, DispatchAccess::Put, u"Height", 2, u"CSf", {value});
}

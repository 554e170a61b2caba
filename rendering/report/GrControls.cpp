/*
 * Adds a control to a section's collection and returns it in a wrapper.
 */
#include "rendering/report/GrControls.h"
#include "rendering/report/GrAccess.h"

namespace {
constexpr int32_t BarcodeControlKind = 12;
}

GrControl GrControls::Add() {
  return GetWrapped<GrControl>(*this, DispatchAccess::Call, u"Add", 3, u"CSCn", {BarcodeControlKind});
}

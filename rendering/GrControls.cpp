/*
 * Calls the collection's Add with the barcode kind fixed and wraps the result.
 */
#include "rendering/GrControls.h"
#include "rendering/GrAccess.h"

namespace {
constexpr int32_t BarcodeControlKind = 12;
}

GrControl GrControls::Add() {
  return GetWrapped<GrControl>(*this, DispatchAccess::Call, u"Add", 3, u"CSCn", {BarcodeControlKind});
}

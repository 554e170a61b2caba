/*
 * Sets the properties of a barcode view through late-bound puts that name the member in text. The
 * static forms work on the holder they are given, the member forms on the view itself.
 */
#include "rendering/report/GrBarcode.h"
#include "platform/framework/comclient/DispatchInvoke.h"

namespace {
constexpr int32_t BarcodeCaptionPosition = 3;
}

void GrBarcode::BarcodeType(ComObject& holder, int32_t type) {
  DispatchCallVoid(holder, DispatchAccess::Put, u"BarcodeType", 2, u"CSn", {type});
}

void GrBarcode::CaptionPosition(ComObject& holder) {
  DispatchCallVoid(holder, DispatchAccess::Put, u"CaptionPosition", 2, u"CSn", {BarcodeCaptionPosition});
}

void GrBarcode::Text(ComObject& holder, std::u16string_view text) {
  DispatchCallVoid(holder, DispatchAccess::Put, u"Text", 2, u"CSS", {text});
}

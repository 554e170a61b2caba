/*
 * Exposes a control's place, size, colour, text and barcode settings as dispatch properties. Plain
 * fields go through the Property template, while the barcode type and caption position are checked
 * first and then stored by the same AccessField helper. A refused value leaves its field
 * unchanged, so the drawing code meets only known types and positions.
 */
#include "platform/report/ReportControl.h"
#include <array>
#include "platform/com/ErrorInfo.h"
#include "platform/report/PropertyAccess.h"

namespace {
// The ids count on from 1, up to 10 for KindId, so a name put in the middle renumbers those after
// it.
enum : DISPID { LeftId = 1, TopId, WidthId, HeightId, ForeColorId, AsBarcodeId, BarcodeTypeId, TextId,
                CaptionPositionId, KindId };
}

std::span<const DispatchMember<ReportControl>> ReportControl::DispatchMembers() {
  using C = ReportControl;
  // A property that can be written has two entries with the same id and method, and the method
  // tells them apart by IsPut(). Kind has only a get, as it is fixed at construction.
  static constexpr std::array<DispatchMember<C>, 18> members = {{
      {PropertyGet(u"Left", LeftId, VT_R8), &C::Property<&C::left_>},
      {PropertyPut(u"Left", LeftId, VT_R8), &C::Property<&C::left_>},
      {PropertyGet(u"Top", TopId, VT_R8), &C::Property<&C::top_>},
      {PropertyPut(u"Top", TopId, VT_R8), &C::Property<&C::top_>},
      {PropertyGet(u"Width", WidthId, VT_R8), &C::Property<&C::width_>},
      {PropertyPut(u"Width", WidthId, VT_R8), &C::Property<&C::width_>},
      {PropertyGet(u"Height", HeightId, VT_R8), &C::Property<&C::height_>},
      {PropertyPut(u"Height", HeightId, VT_R8), &C::Property<&C::height_>},
      {PropertyGet(u"ForeColor", ForeColorId, VT_I4), &C::Property<&C::foreColor_>},
      {PropertyPut(u"ForeColor", ForeColorId, VT_I4), &C::Property<&C::foreColor_>},
      {PropertyGet(u"AsBarcode", AsBarcodeId, VT_DISPATCH), &C::AsBarcode},
      {PropertyGet(u"BarcodeType", BarcodeTypeId, VT_I4), &C::AccessBarcodeType},
      {PropertyPut(u"BarcodeType", BarcodeTypeId, VT_I4), &C::AccessBarcodeType},
      {PropertyGet(u"Text", TextId, VT_BSTR), &C::Property<&C::text_>},
      {PropertyPut(u"Text", TextId, VT_BSTR), &C::Property<&C::text_>},
      {PropertyGet(u"CaptionPosition", CaptionPositionId, VT_I4), &C::AccessCaptionPosition},
      {PropertyPut(u"CaptionPosition", CaptionPositionId, VT_I4), &C::AccessCaptionPosition},
      {PropertyGet(u"Kind", KindId, VT_I4), &C::GetKind},
  }};
  return members;
}

// For a control of another kind the call still succeeds, with a null object as its answer.
HRESULT ReportControl::AsBarcode(DispatchCall& call) {
  call.SetResultObject(kind_ == BarcodeKind ? static_cast<IDispatch*>(this) : nullptr);
  return S_OK;
}

HRESULT ReportControl::AccessBarcodeType(DispatchCall& call) {
  // The value is looked at only on a put, since a get brings none.
  if (call.IsPut() && !BarcodeSymbol::IsKnownType(call.IntArg(0)))
    return ReportError(E_INVALIDARG, IID_IReportControl, u"unknown barcode type");
  return AccessField(barcodeType_, call);
}

HRESULT ReportControl::AccessCaptionPosition(DispatchCall& call) {
  // The range test relies on the Caption values being contiguous: 0 to 3 pass, -1 and 4 are
  // refused.
  if (call.IsPut() && (call.IntArg(0) < CaptionNone || call.IntArg(0) > CaptionBelow))
    return ReportError(E_INVALIDARG, IID_IReportControl, u"unknown caption position");
  return AccessField(captionPosition_, call);
}

HRESULT ReportControl::GetKind(DispatchCall& call) {
  call.SetResult(kind_);
  return S_OK;
}

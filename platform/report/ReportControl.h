/*
 * Holds one text or barcode item of a section. Its fields are reached in two ways: dispatch
 * callers go through the member table and the private handlers, and the drawing code uses the
 * const getters. The kind comes with the constructor and no member changes it afterwards.
 */
#pragma once
#include <span>
#include <string>
#include "platform/com/DispatchObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/report/BarcodeSymbol.h"
#include "platform/report/PropertyAccess.h"
#include "platform/report/ReportIds.h"

// One control of a report section, in report units (centimetres). A barcode control serves its
// barcode members itself: "AsBarcode" answers the control, other kinds answer no object.
class ReportControl final : public DispatchObject<ReportControl, ISupportErrorInfo> {
public:
  static constexpr IID DispatchIid = IID_IReportControl;
  static std::span<const DispatchMember<ReportControl>> DispatchMembers();

  // The kinds "Add" knows.
  static constexpr int32_t TextKind = 1;
  static constexpr int32_t BarcodeKind = 12;
  static bool IsKnownKind(int32_t kind) { return kind == TextKind || kind == BarcodeKind; }

  // Caption positions of a barcode.
  enum Caption : int32_t { CaptionNone = 0, CaptionAbove = 1, CaptionBelowLeft = 2, CaptionBelow = 3 };

  // The kind is not checked here; ReportControls::Add asks IsKnownKind before it constructs.
  explicit ReportControl(int32_t kind) : kind_(kind) {}

  int32_t Kind() const { return kind_; }
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  // The same 32 bits seen as 0x00BBGGRR, so the default 0 is black.
  uint32_t ForeColor() const { return static_cast<uint32_t>(foreColor_); }
  int32_t BarcodeType() const { return barcodeType_; }
  const std::u16string& Text() const { return text_; }
  int32_t CaptionPosition() const { return captionPosition_; }

private:
  // The field's type picks the AccessField overload, so doubles, integers and texts share this
  // body. A field of another type needs an overload of its own.
  template <auto Field>
  HRESULT Property(DispatchCall& call) {
    return AccessField(this->*Field, call);
  }
  HRESULT AsBarcode(DispatchCall& call);
  HRESULT AccessBarcodeType(DispatchCall& call);
  HRESULT AccessCaptionPosition(DispatchCall& call);
  HRESULT GetKind(DispatchCall& call);

  int32_t kind_;
  double left_ = 0;
  double top_ = 0;
  double width_ = 3.0;
  double height_ = 1.5;
  int32_t foreColor_ = 0;
  int32_t barcodeType_ = BarcodeSymbol::DefaultType;
  std::u16string text_;
  int32_t captionPosition_ = CaptionBelow;
};

#pragma once
#include "rendering/report/GrControl.h"

// The barcode view of a report control, as "AsBarcode" gives it.
class GrBarcode : public ObjectClass<GrBarcode, GrControl> {
public:
  static constexpr std::u16string_view ClassName = u"GrBarcode";
  static auto Members() { return MemberList(); }

  static void BarcodeType(ComObject& holder, int32_t type);
  static void CaptionPosition(ComObject& holder);  // always 3
  static void Text(ComObject& holder, std::u16string_view text);

  void BarcodeType(int32_t type) { BarcodeType(*this, type); }
  void CaptionPosition() { CaptionPosition(*this); }
  void Text(std::u16string_view text) { Text(*this, text); }
};

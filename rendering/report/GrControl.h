#pragma once
#include "platform/framework/comclient/ComObject.h"

class GrBarcode;

// A control placed in a report section. The puts take any holder: the member is bound by name
// on whatever object the holder holds (the report build sets a section's height this way).
class GrControl : public ObjectClass<GrControl, ComObject> {
public:
  static constexpr std::u16string_view ClassName = u"GrControl";
  static auto Members() { return MemberList(); }

  // The control's barcode view ("AsBarcode").
  GrBarcode AsBarcode();

  static void ForeColor(ComObject& holder);  // always black (0)
  static void Left(ComObject& holder, double value);
  static void Top(ComObject& holder, double value);
  static void Width(ComObject& holder, double value);
  static void Height(ComObject& holder, double value);

  void ForeColor() { ForeColor(*this); }
  void Left(double value) { Left(*this, value); }
  void Top(double value) { Top(*this, value); }
  void Width(double value) { Width(*this, value); }
  void Height(double value) { Height(*this, value); }
};

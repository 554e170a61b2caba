#pragma once
#include "rendering/report/GrControl.h"

// The control collection of a report section.
class GrControls : public ObjectClass<GrControls, ComObject> {
public:
  static constexpr std::u16string_view ClassName = u"GrControls";
  static auto Members() { return MemberList(); }

  // A new control of the barcode kind (12), whatever the caller wants ("Add").
  GrControl Add();
};

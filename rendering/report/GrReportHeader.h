#pragma once
#include "rendering/report/GrControls.h"
#include "rendering/report/GrHeaderParent.h"

// A report header section.
class GrReportHeader : public ObjectClass<GrReportHeader, GrHeaderParent> {
public:
  static constexpr std::u16string_view ClassName = u"GrReportHeader";
  static auto Members() { return MemberList(); }

  // The section's control collection ("Controls").
  GrControls Controls();

  static void Name(ComObject& holder, std::u16string_view name);
  static void BackColor(ComObject& holder);  // always white (0xFFFFFF)

  void Name(std::u16string_view name) { Name(*this, name); }
  void BackColor() { BackColor(*this); }
};

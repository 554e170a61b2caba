/*
 * Publishes a section's name, height, background colour and control collection to dispatch
 * callers. The collection has a getter only, so it cannot be replaced.
 */
#include "platform/report/ReportSection.h"
#include <array>
#include "platform/framework/core/Memory.h"

namespace {
enum : DISPID { NameId = 1, HeightId, BackColorId, ControlsId };
}

std::span<const DispatchMember<ReportSection>> ReportSection::DispatchMembers() {
  using C = ReportSection;
  static constexpr std::array<DispatchMember<C>, 7> members = {{
      {PropertyGet(u"Name", NameId, VT_BSTR), &C::Property<&C::name_>},
      {PropertyPut(u"Name", NameId, VT_BSTR), &C::Property<&C::name_>},
      {PropertyGet(u"Height", HeightId, VT_R8), &C::Property<&C::height_>},
      {PropertyPut(u"Height", HeightId, VT_R8), &C::Property<&C::height_>},
      {PropertyGet(u"BackColor", BackColorId, VT_I4), &C::Property<&C::backColor_>},
      {PropertyPut(u"BackColor", BackColorId, VT_I4), &C::Property<&C::backColor_>},
      {PropertyGet(u"Controls", ControlsId, VT_DISPATCH), &C::GetControls},
  }};
  return members;
}

// Controls() dereferences this pointer unchecked, so the collection must exist from construction
// on.
ReportSection::ReportSection() { controls_.Attach(NewOrExit<ReportControls>()); }

HRESULT ReportSection::GetControls(DispatchCall& call) {
  // Callers get the section's own collection, the same one the PDF drawing walks.
  call.SetResultObject(controls_.Get());
  return S_OK;
}

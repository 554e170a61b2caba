/*
 * Publishes the printer's paper and printer names as read-write string properties to dispatch
 * callers.
 */
#include "platform/report/ReportPrinter.h"
#include <array>

namespace {
enum : DISPID { PaperNameId = 1, PrinterNameId };
}

std::span<const DispatchMember<ReportPrinter>> ReportPrinter::DispatchMembers() {
  using C = ReportPrinter;
  // Get and put share one id and one handler; AccessField is handed the field and the call.
  static constexpr std::array<DispatchMember<C>, 4> members = {{
      {PropertyGet(u"PaperName", PaperNameId, VT_BSTR), &C::Property<&C::paperName_>},
      {PropertyPut(u"PaperName", PaperNameId, VT_BSTR), &C::Property<&C::paperName_>},
      {PropertyGet(u"PrinterName", PrinterNameId, VT_BSTR), &C::Property<&C::printerName_>},
      {PropertyPut(u"PrinterName", PrinterNameId, VT_BSTR), &C::Property<&C::printerName_>},
  }};
  return members;
}

/*
 * Wraps the printer object that a report hands out; the member form of the put passes the wrapper
 * itself as the holder.
 */
#pragma once
#include "platform/framework/comclient/ComObject.h"

// The printer settings of a report.
class GrPrinter : public ObjectClass<GrPrinter, ComObject> {
public:
  static constexpr std::u16string_view ClassName = u"GrPrinter";
  static auto Members() { return MemberList(); }

  static void PaperName(ComObject& holder, std::u16string_view name);
  void PaperName(std::u16string_view name) { PaperName(*this, name); }
};

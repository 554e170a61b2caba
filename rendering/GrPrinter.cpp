/*
 * Writes one text property of a COM object by name.
 */
#include "rendering/GrPrinter.h"
#include "platform/framework/DispatchInvoke.h"

void GrPrinter::PaperName(ComObject& holder, std::u16string_view name) {
  DispatchCallVoid(holder, DispatchAccess::Put, u"PaperName", 2, u"CSS", {name});
}

/*
 * Chooses the paper of a report's printer by name, with a late-bound put.
 */
#include "rendering/report/GrPrinter.h"
#include "platform/framework/comclient/DispatchInvoke.h"

void GrPrinter::PaperName(ComObject& holder, std::u16string_view name) {
  DispatchCallVoid(holder, DispatchAccess::Put, u"PaperName", 2, u"CSS", {name});
}

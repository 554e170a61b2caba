/*
 * Gives callers a non-null active document or throws, so they need no null check.
 */
#include "platform/hostapp/HostState.h"
#include "platform/hostapp/HostFailure.h"

namespace hostapp {

std::shared_ptr<DocumentNode> HostState::RequireActiveDocument() const {
  if (!activeDocument) Fail(E_FAIL, u"No document is open.");
  return activeDocument;
}

}  // namespace hostapp

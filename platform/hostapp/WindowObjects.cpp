/*
 * Answers the plug-in's questions about open documents and the application window from the shared
 * host state. The objects keep no data of their own, so every call sees the state as it is at that
 * moment.
 */
#include "platform/hostapp/WindowObjects.h"
#include "platform/hostapp/DocumentObject.h"

namespace hostapp {

HRESULT DocumentsObject::get_Count(int32_t* count) {
  return Get("DocumentList.GetCount", count,
             [&] { return static_cast<int32_t>(State().documents.size()); });
}

HRESULT DocumentsObject::get_Item(int32_t index, IVGDocument** document) {
  return Get("DocumentList.Item", document, [&] {
    auto& documents = State().documents;
    // Numbers start at 1: with two documents open, 1 and 2 are valid and map to entries 0 and 1,
    // while 0 and 3 fail.
    if (index < 1 || index > static_cast<int32_t>(documents.size()))
      Fail(DISP_E_BADINDEX, u"There is no document with that number.");
    return new DocumentObject(SharedState(), documents[index - 1]);
  });
}

HRESULT WindowObject::Refresh() {
  // Nothing is drawn here; the call is only counted.
  return Run("Window.Refresh", [&] { ++State().windowRefreshCount; });
}

HRESULT AppWindowObject::get_Handle(int32_t* handle) {
  return Get("AppWindow.GetHandle", handle, [&] { return State().appWindowHandle; });
}

}  // namespace hostapp

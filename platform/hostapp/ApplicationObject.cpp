/*
 * Implements the root object through which automation clients reach the drawing host. Each method
 * passes a lambda to Get or Run under a call name, and the lambda reads or changes the host state
 * that this object shares with the objects it makes. Objects are made anew for each call, so two
 * reads of one property give separate objects over the same document, page or layer. Settings,
 * registered commands and event sinks live in the shared state, not here, and so do not depend on
 * which application object was used to set them.
 */
#include "platform/hostapp/ApplicationObject.h"
#include <algorithm>
#include "platform/hostapp/CommandBarObjects.h"
#include "platform/hostapp/ComText.h"
#include "platform/hostapp/DocumentObject.h"
#include "platform/hostapp/LayerObject.h"
#include "platform/hostapp/PageObject.h"
#include "platform/hostapp/ShapeObject.h"
#include "platform/hostapp/ShapeRangeObject.h"
#include "platform/hostapp/StyleObjects.h"
#include "platform/hostapp/WindowObjects.h"

namespace hostapp {

HRESULT ApplicationObject::get_Documents(IVGDocuments** documents) {
  return Get("Application.GetDocumentList", documents,
             [&] { return new DocumentsObject(SharedState()); });
}

HRESULT ApplicationObject::get_ActiveDocument(IVGDocument** document) {
  return Get("Application.GetActiveDocument", document, [&]() -> IVGDocument* {
    if (!State().activeDocument) return nullptr;
    return new DocumentObject(SharedState(), State().activeDocument);
  });
}

HRESULT ApplicationObject::get_ActivePage(IVGPage** page) {
  return Get("Application.GetActivePage", page, [&]() -> IVGPage* {
    if (!State().activeDocument) return nullptr;
    return new PageObject(SharedState(), State().activeDocument->ActivePage());
  });
}

// Without an active document there is no window to give. The window object itself receives only
// the shared state, not the document that was checked.
HRESULT ApplicationObject::get_ActiveWindow(IVGWindow** window) {
  return Get("Application.GetActiveWindow", window, [&]() -> IVGWindow* {
    if (!State().activeDocument) return nullptr;
    return new WindowObject(SharedState());
  });
}

HRESULT ApplicationObject::get_AppWindow(IVGAppWindow** window) {
  return Get("Application.GetAppWindow", window, [&] { return new AppWindowObject(SharedState()); });
}

// Both layer getters go through here, so the drawing layer and the active layer are the same one:
// the active layer of the active page. Null when no document is active.
IVGLayer* ApplicationObject::ActiveLayerObject() {
  if (!State().activeDocument) return nullptr;
  return new LayerObject(SharedState(), State().activeDocument->ActivePage()->ActiveLayer());
}

HRESULT ApplicationObject::get_ActiveLayer(IVGLayer** layer) {
  return Get("Application.GetActiveLayer", layer, [&] { return ActiveLayerObject(); });
}

HRESULT ApplicationObject::get_DrawingLayer(IVGLayer** layer) {
  return Get("Application.GetDrawingLayer", layer, [&] { return ActiveLayerObject(); });
}

HRESULT ApplicationObject::get_ActiveSelection(IVGShape** selection) {
  return Get("Application.GetSelectionShape", selection, [&]() -> IVGShape* {
    auto document = State().activeDocument;
    // An empty selection counts as no selection and gives null, so a client tests the pointer and
    // not a shape count.
    if (!document || document->selection.empty()) return nullptr;
    return ShapeObject::ForSelection(SharedState(), document);
  });
}

HRESULT ApplicationObject::get_ActiveSelectionRange(IVGShapeRange** range) {
  return Get("Application.GetSelectionRange", range, [&] {
    // A range needs a document to come from, so this getter asks for one instead of giving null.
    // An empty selection still gives a range, made from an empty list.
    auto document = State().RequireActiveDocument();
    return new ShapeRangeObject(SharedState(), document->selection);
  });
}

HRESULT ApplicationObject::get_ActiveShape(IVGShape** shape) {
  return Get("Application.GetActiveShape", shape, [&]() -> IVGShape* {
    auto document = State().activeDocument;
    // The active shape is the one selected last: after selecting A and then B, this gives B.
    ShapePtr active = document ? document->ActiveShape() : nullptr;
    return active ? new ShapeObject(SharedState(), active) : nullptr;
  });
}

HRESULT ApplicationObject::get_BatchMode(VARIANT_BOOL* on) {
  return Get("Application.GetBatchMode", on,
             [&] { return State().batchMode ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT ApplicationObject::put_BatchMode(VARIANT_BOOL on) {
  return Run("Application.SetBatchMode", [&] {
    // Any non-zero value turns the mode on, so a client that passes 1 reads back VARIANT_TRUE,
    // which is -1.
    State().batchMode = on != VARIANT_FALSE;
    // Counts each set, including one that leaves the value as it was.
    ++State().batchModeCalls;
  });
}

HRESULT ApplicationObject::get_LiveUpdates(VARIANT_BOOL* on) {
  return Get("Application.GetLiveUpdates", on,
             [&] { return State().liveUpdates ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT ApplicationObject::put_LiveUpdates(VARIANT_BOOL on) {
  return Run("Application.SetLiveUpdates", [&] {
    State().liveUpdates = on != VARIANT_FALSE;
    ++State().liveUpdatesCalls;
  });
}

HRESULT ApplicationObject::Refresh() {
  // Only counts the request; nothing is redrawn here.
  return Run("Application.Refresh", [&] { ++State().refreshCount; });
}

HRESULT ApplicationObject::CreateColor(int32_t cyan, int32_t magenta, int32_t yellow,
                                       int32_t black, IVGColor** color) {
  return Get("Application.CreateColor", color, [&] {
    return new ColorObject(SharedState(), ColorFromCmyk(cyan, magenta, yellow, black));
  });
}

HRESULT ApplicationObject::CreateSaveOptions(IVGSaveOptions** options) {
  return Get("Application.CreateSaveOptions", options,
             [&] { return new SaveOptionsObject(SharedState()); });
}

HRESULT ApplicationObject::CreateImportOptions(IVGImportOptions** options) {
  return Get("Application.CreateImportOptions", options,
             [&] { return new ImportOptionsObject(SharedState()); });
}

HRESULT ApplicationObject::CreateShapeRange(IVGShapeRange** range) {
  return Get("Application.CreateShapeRange", range,
             [&] { return new ShapeRangeObject(SharedState(), {}); });
}

HRESULT ApplicationObject::get_UiFrame(IUIFrame** frame) {
  return Get("Application.GetUiFrame", frame, [&] { return new UiFrameObject(SharedState()); });
}

// The first registration of an identifier wins. Registering the same one again gives
// VARIANT_FALSE, not an error, and leaves the earlier caption and hint in place.
HRESULT ApplicationObject::RegisterCommand(BSTR commandId, BSTR caption, BSTR hint,
                                           VARIANT_BOOL* registered) {
  return Get("Application.RegisterCommand", registered, [&] {
    WideText id = TextOf(commandId);
    // Checked before the list is touched, so a refused call adds no entry. The lines below rely on
    // Fail leaving the lambda.
    if (id.empty()) Fail(E_INVALIDARG, u"A command needs an identifier.");
    auto& commands = State().commands;
    bool known = std::any_of(commands.begin(), commands.end(),
                             [&](const RegisteredCommand& c) { return c.id == id; });
    if (!known) commands.push_back({id, TextOf(caption), TextOf(hint)});
    return known ? VARIANT_FALSE : VARIANT_TRUE;
  });
}

// Each call makes a subscription of its own, so one sink advised twice gets two cookies and has to
// be unadvised twice.
HRESULT ApplicationObject::AdviseEvents(IDispatch* sink, int32_t* cookie) {
  return Get("Application.AdviseEvents", cookie, [&] {
    if (!sink) Fail(E_POINTER, u"No event sink was given.");
    // The counter only moves forward here, so removing a subscription does not free its number:
    // after cookies 5 and 6, dropping 5 still makes the next one 7.
    int32_t given = State().nextCookie++;
    State().sinks.push_back({given, ComPtr<IDispatch>(sink)});
    return given;
  });
}

HRESULT ApplicationObject::UnadviseEvents(int32_t cookie) {
  return Run("Application.UnadviseEvents", [&] {
    auto& sinks = State().sinks;
    auto at = std::find_if(sinks.begin(), sinks.end(),
                           [&](const EventSink& s) { return s.cookie == cookie; });
    if (at == sinks.end()) Fail(CONNECT_E_NOCONNECTION, u"No event subscription has that cookie.");
    // The sink is moved out before its entry is erased, so its reference is let go when the lambda
    // ends and not in the middle of the erase. A sink that calls back into the host while being
    // released then finds a list that no longer holds it.
    ComPtr<IDispatch> released = std::move(at->sink);
    sinks.erase(at);
  });
}

}  // namespace hostapp

/*
 * Gives typed access to the application interface and hands out the wrappers from which further
 * host calls are made. Methods that deliver an object go through Fetch, settings and actions
 * through Call, and plain answers through Read. All three raise HostCallError on failure, so a
 * returned value never stands for a failed call.
 */
#pragma once
#include "host/HostCommandBars.h"
#include "host/HostDocuments.h"
#include "host/HostShapes.h"
#include "host/HostStyles.h"

// The host application: where every host call of the plug-in starts.
class HostApplication : public HostObject<IVGApplication> {
public:
  using HostObject::HostObject;

  // If the host reports success but delivers no object, the wrapper comes back empty without an
  // error. IsEmpty tells the two cases apart; the next call made on an empty wrapper raises
  // E_POINTER.
  HostDocumentList GetDocumentList() const { return Fetch<HostDocumentList>(&IVGApplication::get_Documents); }
  HostDocument GetActiveDocument() const { return Fetch<HostDocument>(&IVGApplication::get_ActiveDocument); }
  HostPage GetActivePage() const { return Fetch<HostPage>(&IVGApplication::get_ActivePage); }
  HostWindow GetActiveWindow() const { return Fetch<HostWindow>(&IVGApplication::get_ActiveWindow); }
  HostAppWindow GetAppWindow() const { return Fetch<HostAppWindow>(&IVGApplication::get_AppWindow); }
  HostLayer GetActiveLayer() const { return Fetch<HostLayer>(&IVGApplication::get_ActiveLayer); }
  HostLayer GetDrawingLayer() const { return Fetch<HostLayer>(&IVGApplication::get_DrawingLayer); }
  HostShape GetSelectionShape() const { return Fetch<HostShape>(&IVGApplication::get_ActiveSelection); }
  HostShapeRange GetSelectionRange() const {
    return Fetch<HostShapeRange>(&IVGApplication::get_ActiveSelectionRange);
  }
  HostShape GetActiveShape() const { return Fetch<HostShape>(&IVGApplication::get_ActiveShape); }
  void SetBatchMode(int32_t on) const { Call(&IVGApplication::put_BatchMode, AsBool(on)); }
  void SetLiveUpdates(int32_t on) const { Call(&IVGApplication::put_LiveUpdates, AsBool(on)); }
  void Refresh() const { Call(&IVGApplication::Refresh); }
  HostColor CreateColor(int32_t c, int32_t m, int32_t y, int32_t k) const {
    return Fetch<HostColor>(&IVGApplication::CreateColor, c, m, y, k);
  }
  HostSaveOptions CreateSaveOptions() const { return Fetch<HostSaveOptions>(&IVGApplication::CreateSaveOptions); }
  HostImportOptions CreateImportOptions() const {
    return Fetch<HostImportOptions>(&IVGApplication::CreateImportOptions);
  }
  HostShapeRange CreateShapeRange() const { return Fetch<HostShapeRange>(&IVGApplication::CreateShapeRange); }
  HostUiFrame GetUiFrame() const { return Fetch<HostUiFrame>(&IVGApplication::get_UiFrame); }
  bool RegisterCommand(std::u16string_view id, std::u16string_view caption, std::u16string_view hint) const;
  // The number returned is the cookie that UnadviseEvents needs to end this subscription, so the
  // caller has to keep it.
  int32_t AdviseEvents(IDispatch* sink) const { return Read<int32_t>(&IVGApplication::AdviseEvents, sink); }
  void UnadviseEvents(int32_t cookie) const { Call(&IVGApplication::UnadviseEvents, cookie); }

private:
  // VARIANT_TRUE is -1 and not 1, so an integer switch is translated instead of passed on: 1 and 5
  // both become -1, and 0 stays 0.
  static VARIANT_BOOL AsBool(int32_t on) { return on ? VARIANT_TRUE : VARIANT_FALSE; }
};

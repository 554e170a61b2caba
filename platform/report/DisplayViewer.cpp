/*
 * Serves the viewer's dispatch members and tells listeners when showing begins and ends. The state
 * behind them is a held report and a running flag, which the drawing code reads to choose between
 * the page and the bare desk. A report has to be set before Start, and replacing it later leaves
 * the flag as it is.
 */
#include "platform/report/DisplayViewer.h"
#include <array>

namespace {
enum : DISPID { RunningId = 1, StartId, StopId, ReportId, GridCanShrinkId, ResizeToFitId };
}

std::span<const DispatchMember<DisplayViewer>> DisplayViewer::DispatchMembers() {
  using V = DisplayViewer;
  static constexpr std::array<DispatchMember<V>, 10> members = {{
      {PropertyGet(u"Running", RunningId, VT_BOOL), &V::GetRunning},
      {Method(u"Start", StartId, VT_EMPTY), &V::Start},
      {Method(u"Stop", StopId, VT_EMPTY), &V::Stop},
      {PropertyGet(u"Report", ReportId, VT_DISPATCH), &V::AccessReport},
      {PropertyPut(u"Report", ReportId, VT_DISPATCH), &V::AccessReport},
      {PropertyPutRef(u"Report", ReportId, VT_DISPATCH), &V::AccessReport},
      {PropertyGet(u"GridCanShrink", GridCanShrinkId, VT_BOOL), &V::Flag<&V::gridCanShrink_>},
      {PropertyPut(u"GridCanShrink", GridCanShrinkId, VT_BOOL), &V::Flag<&V::gridCanShrink_>},
      {PropertyGet(u"ResizeToFit", ResizeToFitId, VT_BOOL), &V::Flag<&V::resizeToFit_>},
      {PropertyPut(u"ResizeToFit", ResizeToFitId, VT_BOOL), &V::Flag<&V::resizeToFit_>},
  }};
  return members;
}

DisplayViewer::DisplayViewer() : events_(this, DIID_DisplayViewerEvents) {}

DisplayViewer::~DisplayViewer() { events_.UnadviseAll(); }

HRESULT DisplayViewer::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (!points) return E_POINTER;
  *points = nullptr;
  return E_NOTIMPL;
}

HRESULT DisplayViewer::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  return FindConnectionPointAmong({&events_}, iid, point);
}

HRESULT DisplayViewer::GetRunning(DispatchCall& call) {
  call.SetResultBool(running_);
  return S_OK;
}

// A viewer runs only with a report to show; it shows the report's one page.
HRESULT DisplayViewer::Start(DispatchCall&) {
  if (!report_) return ReportError(E_FAIL, IID_IDisplayViewer, u"no report to show");
  // Set before the events fire, so a handler that reads Running already gets true.
  running_ = true;
  events_.Fire(ViewerEvent::ContentShown);
  VARIANT page;
  page.vt = VT_I4;
  page.lVal = 1;
  events_.Fire(ViewerEvent::PageShown, {&page, 1});
  return S_OK;
}

HRESULT DisplayViewer::Stop(DispatchCall&) {
  // Stopping a viewer that does not run succeeds without firing Stopped.
  if (!running_) return S_OK;
  running_ = false;
  events_.Fire(ViewerEvent::Stopped);
  return S_OK;
}

// Only a report object of this component is shown.
HRESULT DisplayViewer::AccessReport(DispatchCall& call) {
  if (!call.IsPut()) {
    call.SetResultObject(report_.Get());
    return S_OK;
  }
  IDispatch* given = call.DispatchArg(0);
  ComPtr<IDispatch> report;
  // A null object skips this test and clears the report, even while the viewer runs; Draw then
  // paints only the desk. The answer goes to a local pointer, so a refused object leaves the held
  // report in place.
  if (given && Failed(given->QueryInterface(IID_IReport, report.GetVoidAddressOf())))
    return ReportError(E_INVALIDARG, IID_IDisplayViewer, u"not a report object");
  report_ = std::move(report);
  return S_OK;
}

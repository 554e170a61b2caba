/*
 * Gives the display viewer its event table and its late-bound member calls. The calls go through
 * Object, which ConnectObject fills from the hosted control, so it has to run after the site has
 * made the control and before the other calls. The events take a separate path, from the site
 * through the base class to the table.
 */
#include "rendering/report/GrReportViewer.h"
#include "platform/framework/comclient/DispatchInvoke.h"
#include "rendering/report/GrEventArguments.h"

namespace {

using namespace viewer_arguments;

// The component's own events after the stock ones, in slot order.
constexpr std::array<GrViewerEventSpec, 19> OwnEvents = {{
    {1, 1, {Object<GrControl>}},
    {2, 1, {Object<GrControl>}},
    {3, 1, {Object<GrHeaderBase>}},
    {4, 1, {Object<GrHeaderBase>}},
    {5, 1, {Object<GrLeafArgument>}},
    {6, 1, {Object<GrLeafArgument>}},
    {7, 1, {Object<GrLeafPairArgument>}},
    {8, 1, {Object<GrLeafPairArgument>}},
    {9, 0, {}},
    {10, 2, {Integer, Integer}},
    {11, 3, {Object<GrControlItemArgument>, Integer, Integer}},
    {12, 3, {Object<GrControlItemArgument>, Integer, Integer}},
    {13, 3, {Object<GrControlItemArgument>, Integer, Integer}},
    {14, 3, {Object<GrControlItemArgument>, Integer, Integer}},
    {15, 0, {}},
    {22, 0, {}},
    {29, 0, {}},
    {30, 1, {Integer}},
    {31, 1, {Integer}},
}};

// The 27 slots less the 19 own events leave the first 8 to the stock ones. Own id 22, at index 15,
// therefore lands on slot 23.
constexpr auto DisplayViewerEvents = JoinViewerEvents(GrStockEvents, OwnEvents);
static_assert(DisplayViewerEvents.size() == GrReportViewer::EventCount);

}  // namespace

std::span<const GrViewerEventSpec> GrReportViewer::EventTable() { return DisplayViewerEvents; }

// Takes the control as it is at this moment; after the site has made another one, this must run
// again.
void GrReportViewer::ConnectObject() { Object.Hold(ControlUnknown()); }

// A false alone does not prove that the viewer has stopped, since a failed call gives the same;
// Object.LastError tells the two apart.
bool GrReportViewer::Running() { return DispatchCallBool(Object, DispatchAccess::Get, u"Running", 0, u""); }

void GrReportViewer::Stop() { DispatchCallVoid(Object, DispatchAccess::Call, u"Stop", 0, u""); }

void GrReportViewer::Report(const ComObject& report) {
  DispatchCallVoid(Object, DispatchAccess::Put, u"Report", 2, u"CSC", {report});
}

void GrReportViewer::Start() { DispatchCallVoid(Object, DispatchAccess::Call, u"Start", 0, u""); }

void GrReportViewer::GridCanShrink(bool on) {
  DispatchCallVoid(Object, DispatchAccess::Put, u"GridCanShrink", 2, u"CSB", {on});
}

void GrReportViewer::ResizeToFit(bool on) {
  DispatchCallVoid(Object, DispatchAccess::Put, u"ResizeToFit", 2, u"CSB", {on});
}

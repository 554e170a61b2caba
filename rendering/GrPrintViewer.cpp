/*
 * Routes the print viewer's control events into Events: the static handler recovers the viewer
 * from the owner pointer and delivers by one table joined from two. The constructor connects the
 * target, and the destructor detaches it before Object is released.
 */
#include "rendering/GrPrintViewer.h"

namespace {

using namespace viewer_arguments;

// The ids jump from 24 to 27, so an id is no index into the table; SlotOf has to look it up.
constexpr std::array<GrViewerEventSpec, 9> OwnEvents = {{
    {21, 1, {Integer}},
    {22, 0, {}},
    {23, 1, {Boolean}},
    {24, 1, {Boolean}},
    {27, 0, {}},
    {28, 0, {}},
    {29, 0, {}},
    {30, 1, {Integer}},
    {31, 1, {Integer}},
}};

constexpr auto PrintViewerEvents = JoinViewerEvents(GrStockEvents, OwnEvents);
// With 17 slots and nine rows above, GrStockEvents must supply eight, or the build stops.
static_assert(PrintViewerEvents.size() == GrPrintViewer::EventCount);

}  // namespace

GrPrintViewer::GrPrintViewer() { ConnectEvents(); }

GrPrintViewer::GrPrintViewer(const GrPrintViewer& other) : GrPrintViewer() { AssignFrom(other); }

GrPrintViewer::~GrPrintViewer() {
  MarkBeingDestroyed();
  GrViewerEvents::Detach(EventTarget, Events);
  GrViewerEvents::DestroyOwnSite(*this);
  Object.Release();
}

void GrPrintViewer::ConnectEvents() {
  GrViewerEvents::Connect(*this, EventTarget, ControlClassIdText, u"", &GrPrintViewer::DispatchEvent);
}

size_t GrPrintViewer::SlotOf(DISPID id) { return GrViewerEvents::SlotOf(PrintViewerEvents, id); }

int GrPrintViewer::DispatchEvent(ObjectBase* owner, ObjectBase*, int32_t, DISPID id, const VARIANT* args,
                                 uint32_t count) {
  if (auto* viewer = dynamic_cast<GrPrintViewer*>(owner))
    GrViewerEvents::Deliver(PrintViewerEvents, viewer->Events, viewer, id, args, count);
  return 0;
}

/*
 * Receives the designer control's events through a static handler, which passes the id, the
 * arguments and a table of argument counts and types on to fill Events. Construction connects the
 * event target; destruction detaches it before the site and Object go.
 */
#include "rendering/GrDesigner.h"

namespace {

using namespace viewer_arguments;

constexpr std::array<GrViewerEventSpec, GrDesigner::EventCount> DesignerEvents = {{
    {1, 0, {}},
    {2, 0, {}},
    {3, 0, {}},
    {4, 0, {}},
    {5, 0, {}},
    {6, 0, {}},
    {7, 0, {}},
    {8, 1, {Integer}},
    {9, 1, {Object<ComObject>}},
}};

}  // namespace

GrDesigner::GrDesigner() { ConnectEvents(); }

// Delegation runs ConnectEvents on the copy before the other's members are assigned.
GrDesigner::GrDesigner(const GrDesigner& other) : GrDesigner() { AssignFrom(other); }

GrDesigner::~GrDesigner() {
  MarkBeingDestroyed();
  GrViewerEvents::Detach(EventTarget, Events);
  GrViewerEvents::DestroyOwnSite(*this);
  Object.Release();
}

void GrDesigner::ConnectEvents() {
  GrViewerEvents::Connect(*this, EventTarget, ControlClassIdText, u"", &GrDesigner::DispatchEvent);
}

size_t GrDesigner::SlotOf(DISPID id) { return GrViewerEvents::SlotOf(DesignerEvents, id); }

int GrDesigner::DispatchEvent(ObjectBase* owner, ObjectBase*, int32_t, DISPID id, const VARIANT* args,
                              uint32_t count) {
  // A null owner or one of another type fails the cast: the event is dropped and the result is
  // still 0.
  if (auto* designer = dynamic_cast<GrDesigner*>(owner))
    GrViewerEvents::Deliver(DesignerEvents, designer->Events, designer, id, args, count);
  return 0;
}

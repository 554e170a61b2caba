/*
 * Joins the stock viewer events and the print viewer's own into the one table its events are
 * looked up in.
 */
#include "rendering/report/GrPrintViewer.h"

namespace {

using namespace viewer_arguments;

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
// The 17 slots less the 9 own events leave 8 stock ones; a row added above needs the class's count
// raised too.
static_assert(PrintViewerEvents.size() == GrPrintViewer::EventCount);

}  // namespace

std::span<const GrViewerEventSpec> GrPrintViewer::EventTable() { return PrintViewerEvents; }

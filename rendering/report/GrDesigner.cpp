/*
 * Holds the designer control's event table, in which a row's position is its slot: id 8 stands at
 * index 7 and carries one integer.
 */
#include "rendering/report/GrDesigner.h"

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

std::span<const GrViewerEventSpec> GrDesigner::EventTable() { return DesignerEvents; }

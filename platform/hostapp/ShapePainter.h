#pragma once
#include <cairo.h>
#include "platform/hostapp/ShapeNode.h"

namespace hostapp {

// Draws a shape (a group's members in turn) onto a context whose user space is page points with
// y growing upward. Bitmaps are drawn without smoothing so that codes keep sharp modules.
void PaintShape(cairo_t* cr, const ShapeNode& shape);

}  // namespace hostapp

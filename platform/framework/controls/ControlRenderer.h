#pragma once
#include <cairo.h>
#include "platform/framework/windows/Window.h"

// Draws one control's window, by its kind, into a snapshot with the origin at its top-left
// corner. Private to the framework's snapshots.
class ControlRenderer {
public:
  static void Draw(cairo_t* cr, const Window& window);
};

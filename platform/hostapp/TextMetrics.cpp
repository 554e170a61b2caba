#include "platform/hostapp/TextMetrics.h"
#include <pango/pangocairo.h>
#include "platform/hostapp/TextLayout.h"

namespace hostapp {

TextExtent MeasureText(const WideText& text, const WideText& fontName, double fontSize) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = CreateTextLayout(cr, text, fontName, fontSize);
  int width = 0, height = 0;
  pango_layout_get_size(layout, &width, &height);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return {static_cast<double>(width) / PANGO_SCALE, static_cast<double>(height) / PANGO_SCALE};
}

}  // namespace hostapp

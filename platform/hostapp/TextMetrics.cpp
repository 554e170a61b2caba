#include "platform/hostapp/TextMetrics.h"
#include <pango/pangocairo.h>
#include <optional>
#include "platform/hostapp/TextLayout.h"

namespace hostapp {
namespace {

// The last text measured, with what it was measured in. A fill relays a text out three times
// over with nothing changed (its text is replaced, then set to itself, then its size set to
// itself), and laying a text out is the costly part of measuring it: the same text in the same
// font and size measures the same.
struct Measured {
  WideText text;
  WideText fontName;
  double fontSize;
  TextExtent extent;

  bool Holds(const WideText& t, const WideText& font, double size) const {
    return fontSize == size && text == t && fontName == font;
  }
};

TextExtent LayOutAndMeasure(const WideText& text, const WideText& fontName, double fontSize) {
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

}  // namespace

TextExtent MeasureText(const WideText& text, const WideText& fontName, double fontSize) {
  thread_local std::optional<Measured> last;
  if (last && last->Holds(text, fontName, fontSize)) return last->extent;
  last = Measured{text, fontName, fontSize, LayOutAndMeasure(text, fontName, fontSize)};
  return last->extent;
}

}  // namespace hostapp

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

// A layout kept for measuring, on a context and a surface of its own: making the three took a
// third of the time a text's measuring took, and a fill measures a new text with every record.
// The layout lays out each text anew; it keeps only the font, until another one is asked for.
class MeasuringLayout {
public:
  MeasuringLayout() = default;
  MeasuringLayout(const MeasuringLayout&) = delete;
  MeasuringLayout& operator=(const MeasuringLayout&) = delete;
  ~MeasuringLayout() {
    g_object_unref(layout_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }

  TextExtent Measure(const WideText& text, const WideText& fontName, double fontSize) {
    if (!hasFont_ || fontSize_ != fontSize || fontName_ != fontName) {
      SetLayoutFont(layout_, fontName, fontSize);
      fontName_ = fontName;
      fontSize_ = fontSize;
      hasFont_ = true;
    }
    SetLayoutText(layout_, text);
    int width = 0, height = 0;
    pango_layout_get_size(layout_, &width, &height);
    return {static_cast<double>(width) / PANGO_SCALE, static_cast<double>(height) / PANGO_SCALE};
  }

private:
  cairo_surface_t* surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr_ = cairo_create(surface_);
  PangoLayout* layout_ = pango_cairo_create_layout(cr_);
  WideText fontName_;
  double fontSize_ = 0;
  bool hasFont_ = false;
};

}  // namespace

TextExtent MeasureText(const WideText& text, const WideText& fontName, double fontSize) {
  thread_local std::optional<Measured> last;
  if (last && last->Holds(text, fontName, fontSize)) return last->extent;
  thread_local MeasuringLayout layout;
  last = Measured{text, fontName, fontSize, layout.Measure(text, fontName, fontSize)};
  return last->extent;
}

}  // namespace hostapp

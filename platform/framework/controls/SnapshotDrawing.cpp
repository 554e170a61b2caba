/*
 * Draws filled and framed rectangles and pango texts onto a cairo context. Drawing and measuring
 * both build their layout in MakeLayout, so a measured text has the font and line breaks of a
 * drawn one that is neither wrapped nor centred. Colours passed to the drawing calls are plain
 * RGB; Resolve replaces SystemColor beforehand.
 */
#include "platform/framework/controls/SnapshotDrawing.h"
#include "platform/framework/text/FontFamilies.h"
#include <pango/pangocairo.h>
#include <array>
#include <string>
#include <utility>
#include "platform/framework/windows/DpiScale.h"
#include "platform/base/TextCodec.h"

namespace snapshot {
namespace {

// Carriage returns are part of the platform's line breaks; pango breaks at the line feed alone.
std::string LayoutText(std::u16string_view text) {
  WideText plain;
  for (char16_t c : text)
    if (c != u'\r') plain += c;
  return ToUtf8(plain);
}

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* MakeLayout(cairo_t* cr, std::u16string_view text, const FontSpec& font) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, InstalledFontFamilies(font.faceName).c_str());
  // Converts points to pixels, then to pango units: 9 points at 96 DPI are 9 * 96 / 72 = 12
  // pixels. An absolute size keeps pango from applying a resolution of its own.
  pango_font_description_set_absolute_size(description, font.pointSize * DisplayDpi() / 72.0 * PANGO_SCALE);
  pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, description);
  // The layout has copied the description, so this one is freed here; likewise it takes its own
  // reference to the attribute list below.
  pango_font_description_free(description);
  PangoAttrList* attributes = pango_attr_list_new();
  if (font.underline) pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (font.strikeout) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
  const std::string utf8 = LayoutText(text);
  // The length is counted in UTF-8 bytes, not characters.
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  return layout;
}

}  // namespace

COLORREF Resolve(COLORREF color, COLORREF systemDefault) {
  // SystemColor is tested before the mask, which drops the top byte and would make the marker
  // unrecognisable.
  return color == SystemColor ? systemDefault : color & 0x00FFFFFFu;
}

void SetColour(cairo_t* cr, COLORREF color) {
  cairo_set_source_rgb(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
}

void Fill(cairo_t* cr, const WindowRect& rect, COLORREF color) {
  SetColour(cr, color);
  cairo_rectangle(cr, rect.left, rect.top, rect.width, rect.height);
  cairo_fill(cr);
}

void Frame(cairo_t* cr, const WindowRect& rect, COLORREF color) {
  SetColour(cr, color);
  cairo_set_line_width(cr, 1.0);
  // A stroke is centred on its path, so the half pixel makes the line fill whole pixels inside the
  // rectangle: left 10 and width 20 put the sides at 10.5 and 29.5, filling columns 10 and 29.
  cairo_rectangle(cr, rect.left + 0.5, rect.top + 0.5, rect.width - 1.0, rect.height - 1.0);
  cairo_stroke(cr);
}

FontSpec FontOf(const WideText& fontText) { return fontText.empty() ? DefaultGuiFont() : ParseFontText(fontText); }

void Text(cairo_t* cr, std::u16string_view text, const FontSpec& font, COLORREF color, const WindowRect& box,
          unsigned flags) {
  if (text.empty()) return;
  PangoLayout* layout = MakeLayout(cr, text, font);
  if (flags & Wrap) {
    pango_layout_set_width(layout, box.width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  if (flags & CentreH) {
    // Centring needs a width to centre in; that width also lets pango break longer lines, even
    // without Wrap.
    pango_layout_set_width(layout, box.width * PANGO_SCALE);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  }
  int width = 0, height = 0;
  // Measured after the width is set, since line breaks change the height.
  pango_layout_get_pixel_size(layout, &width, &height);
  // Text taller than the box starts above it, losing both ends to the clip: height 30 in a box of
  // 20 gives an offset of -5.
  const int top = (flags & CentreV) ? box.top + (box.height - height) / 2 : box.top;
  // Save and restore confine the clip and colour to this text.
  cairo_save(cr);
  cairo_rectangle(cr, box.left, box.top, box.width, box.height);
  cairo_clip(cr);
  SetColour(cr, color);
  cairo_move_to(cr, box.left, top);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
}

namespace {
std::pair<int, int> Measure(cairo_t* cr, std::u16string_view text, const FontSpec& font) {
  PangoLayout* layout = MakeLayout(cr, text, font);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  return {width, height};
}
}  // namespace

// The logical height of a single line in this font.
int TextHeight(cairo_t* cr, const FontSpec& font) { return Measure(cr, u"Ag", font).second; }
int TextWidth(cairo_t* cr, std::u16string_view text, const FontSpec& font) { return Measure(cr, text, font).first; }

}  // namespace snapshot

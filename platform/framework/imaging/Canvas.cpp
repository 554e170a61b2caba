#include "platform/framework/imaging/Canvas.h"
#include "platform/framework/text/FontFamilies.h"
#include <pango/pangocairo.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include "platform/framework/imaging/BitmapSurface.h"
#include "platform/base/TextCodec.h"

namespace {

// cairo's image surfaces hold at most 32767 pixels a side.
constexpr int MaxSide = 32767;
constexpr double ScreenDpi = 96.0;
constexpr double PointsPerInch = 72.0;
constexpr double MaxFontPixels = 4096.0;
constexpr size_t MaxCachedLayouts = 32;

struct DashPattern {
  Canvas::PenStyle style;
  std::array<double, 4> lengths;  // in pen widths; 0 ends the pattern
};
constexpr std::array<DashPattern, 3> DashPatterns{{
    {Canvas::PenStyle::Dash, {3, 1, 0, 0}},
    {Canvas::PenStyle::Dot, {1, 1, 0, 0}},
    {Canvas::PenStyle::DashDot, {3, 1, 1, 1}},
}};

int ClampSide(int side) { return std::clamp(side, 0, MaxSide); }

COLORREF Resolve(COLORREF color, COLORREF systemDefault) {
  return color == SystemColor ? systemDefault : color & 0x00FFFFFFu;
}

void SetSource(cairo_t* cr, COLORREF color) {
  cairo_set_source_rgb(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
}

// A colour as an opaque pixel of the surface (cairo's ARGB32).
uint32_t OpaquePixel(COLORREF color) {
  return 0xFF000000u | (uint32_t{RedOf(color)} << 16) | (uint32_t{GreenOf(color)} << 8) | BlueOf(color);
}

cairo_surface_t* NewSurface(int width, int height) {
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ClampSide(width), ClampSide(height));
}

PangoFontDescription* NewFontDescription(const FontSpec& font) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, InstalledFontFamilies(font.faceName).c_str());
  double pixels = font.pointSize * ScreenDpi / PointsPerInch;
  // A size no font has (not positive, not a number, absurdly large) falls back to the default one.
  if (!(pixels >= 1.0 && pixels <= MaxFontPixels)) pixels = DefaultGuiFont().pointSize * ScreenDpi / PointsPerInch;
  pango_font_description_set_absolute_size(description, pixels * PANGO_SCALE);
  pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return description;
}

}  // namespace

struct Canvas::State {
  cairo_surface_t* surface = nullptr;
  COLORREF backColor = Rgb(255, 255, 255);
  COLORREF penColor = Rgb(0, 0, 0);
  COLORREF fillColor = Rgb(0, 0, 0);
  COLORREF textColor = Rgb(0, 0, 0);
  PenStyle penStyle = PenStyle::Solid;
  int penWidth = 1;
  FontSpec font = DefaultGuiFont();
  int cursorY = 0;
  // One text context for the canvas's life: making one per line of text costs more than drawing it.
  mutable PangoContext* context = nullptr;
  // The layouts of the texts drawn last, each with the font it was made in: a barcode's digit row
  // writes the same few characters again and again, and shaping a text costs far more than
  // drawing it. Oldest first.
  struct CachedLayout {
    FontSpec font;
    WideText text;
    PangoLayout* layout;
  };
  mutable std::vector<CachedLayout> layouts;

  ~State() {
    for (const CachedLayout& cached : layouts) g_object_unref(cached.layout);
    if (context) g_object_unref(context);
  }

  // A drawing context with crisp edges: shapes are never anti-aliased, so a bar is whole pixels.
  cairo_t* Begin() const {
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    return cr;
  }
  // The layout of a text in the current font, owned by the cache.
  PangoLayout* Layout(cairo_t* cr, std::u16string_view text) const;
  PangoLayout* NewLayout(std::u16string_view text) const;
  bool SameTurn(cairo_t* cr) const;
  std::pair<int, int> Measure(std::u16string_view text) const;
  int ShowText(int x, int y, std::u16string_view text);
  template <typename PaintLine>
  void SetPixels(int64_t left, int64_t top, int64_t right, int64_t bottom, PaintLine paintLine);
  void FillPixels(int64_t left, int64_t top, int64_t right, int64_t bottom, COLORREF color);
};

// The context follows the drawing context's turn (its translation plays no part in a layout).
// pango counts every update as a change that lays each layout out again, so the context is
// updated only when the turn differs from the one it has.
PangoLayout* Canvas::State::Layout(cairo_t* cr, std::u16string_view text) const {
  if (!context) {
    context = pango_cairo_create_context(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_update_context(cr, context);
  } else if (!SameTurn(cr)) {
    pango_cairo_update_context(cr, context);
  }
  for (const CachedLayout& cached : layouts)
    if (cached.text == text && cached.font == font) return cached.layout;
  if (layouts.size() == MaxCachedLayouts) {
    g_object_unref(layouts.front().layout);
    layouts.erase(layouts.begin());
  }
  layouts.push_back({font, WideText(text), NewLayout(text)});
  return layouts.back().layout;
}

bool Canvas::State::SameTurn(cairo_t* cr) const {
  cairo_matrix_t turn;
  cairo_get_matrix(cr, &turn);
  const PangoMatrix* current = pango_context_get_matrix(context);
  const PangoMatrix identity = PANGO_MATRIX_INIT;
  if (!current) current = &identity;
  return turn.xx == current->xx && turn.xy == current->xy && turn.yx == current->yx && turn.yy == current->yy;
}

PangoLayout* Canvas::State::NewLayout(std::u16string_view text) const {
  PangoLayout* layout = pango_layout_new(context);

  PangoFontDescription* description = NewFontDescription(font);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);

  PangoAttrList* attributes = pango_attr_list_new();
  if (font.underline) pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (font.strikeout) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);

  // One line: line breaks in the text are shown, not followed, as a single-line text output does.
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  const std::string utf8 = ToUtf8(text);
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  return layout;
}

// Width and line height in pixels; an empty text still has the height of a line.
std::pair<int, int> Canvas::State::Measure(std::u16string_view text) const {
  cairo_t* cr = Begin();
  PangoLayout* layout = Layout(cr, text);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  cairo_destroy(cr);
  return {width, height};
}

// Draws one line with its top-left corner at (x, y); returns the line height. Only the glyphs are
// drawn: what lies between them stays visible, so a message can be written over a picture.
int Canvas::State::ShowText(int x, int y, std::u16string_view text) {
  cairo_t* cr = Begin();
  cairo_translate(cr, x, y);
  // The escapement turns the line about its top-left corner, counter-clockwise in tenths of a degree.
  cairo_rotate(cr, -font.escapement * G_PI / 1800.0);
  PangoLayout* layout = Layout(cr, text);
  SetSource(cr, textColor);
  pango_cairo_show_layout(cr, layout);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  cairo_destroy(cr);
  return height;
}

// Sets the pixels of [left, right) x [top, bottom), clipped to the board, straight in the surface:
// paintLine(line, from, to) sets one line's pixels from `from` to `to`. This is what cairo does for
// a rectangle on whole pixels without anti-aliasing, and a symbol's bars are nothing but such
// rectangles.
template <typename PaintLine>
void Canvas::State::SetPixels(int64_t left, int64_t top, int64_t right, int64_t bottom, PaintLine paintLine) {
  const int64_t width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  left = std::max<int64_t>(left, 0);
  top = std::max<int64_t>(top, 0);
  right = std::min(right, width);
  bottom = std::min(bottom, height);
  if (left >= right || top >= bottom) return;
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data) return;
  const int stride = cairo_image_surface_get_stride(surface);
  for (int64_t y = top; y < bottom; ++y) paintLine(reinterpret_cast<uint32_t*>(data + y * stride), left, right);
  cairo_surface_mark_dirty_rectangle(surface, static_cast<int>(left), static_cast<int>(top),
                                     static_cast<int>(right - left), static_cast<int>(bottom - top));
}

void Canvas::State::FillPixels(int64_t left, int64_t top, int64_t right, int64_t bottom, COLORREF color) {
  const uint32_t pixel = OpaquePixel(color);
  SetPixels(left, top, right, bottom,
            [pixel](uint32_t* line, int64_t from, int64_t to) { std::fill(line + from, line + to, pixel); });
}

Canvas::Canvas(int width, int height) : state_(std::make_unique<State>()) {
  state_->surface = NewSurface(width, height);
  Clear();
}

Canvas::~Canvas() { cairo_surface_destroy(state_->surface); }

int Canvas::Width() const { return cairo_image_surface_get_width(state_->surface); }
int Canvas::Height() const { return cairo_image_surface_get_height(state_->surface); }

void Canvas::Resize(int width, int height) {
  width = ClampSide(width);
  height = ClampSide(height);
  if (width == Width() && height == Height()) return;
  cairo_surface_t* resized = NewSurface(width, height);
  cairo_t* cr = cairo_create(resized);
  SetSource(cr, state_->backColor);
  cairo_paint(cr);
  cairo_set_source_surface(cr, state_->surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(state_->surface);
  state_->surface = resized;
}

void Canvas::SetBackColor(COLORREF color) { state_->backColor = Resolve(color, Rgb(255, 255, 255)); }
COLORREF Canvas::BackColor() const { return state_->backColor; }

// The opaque back colour over every pixel: what painting the board with it gives, set straight.
void Canvas::Clear() {
  state_->FillPixels(0, 0, Width(), Height(), state_->backColor);
  state_->cursorY = 0;
}

void Canvas::SetPen(PenStyle style, int width, COLORREF color) {
  SetPenStyle(style);
  SetPenWidth(width);
  SetPenColor(color);
}
void Canvas::SetPenColor(COLORREF color) { state_->penColor = Resolve(color, Rgb(0, 0, 0)); }
// A pen is at least one pixel wide, as a zero-width cosmetic pen is.
void Canvas::SetPenWidth(int width) { state_->penWidth = std::max(width, 1); }
void Canvas::SetPenStyle(PenStyle style) { state_->penStyle = style; }

namespace {

// The centre of a pen of the given width on pixel line p. Like a GDI pen, an even width lies one
// pixel more before the line than after it: width 2 at x covers columns x - 1 and x, width 3
// covers x - 1 … x + 1. With the edges on whole pixels and no anti-aliasing the cover is exact.
double PenCentre(int p, int width) { return static_cast<double>(p) - width / 2 + width / 2.0; }

void SetDashes(cairo_t* cr, Canvas::PenStyle style, int width) {
  for (const DashPattern& pattern : DashPatterns) {
    if (pattern.style != style) continue;
    std::array<double, 4> dashes{};
    int count = 0;
    for (double length : pattern.lengths)
      if (length > 0) dashes[count++] = length * width;
    cairo_set_dash(cr, dashes.data(), count, 0);
  }
}

}  // namespace

void Canvas::DrawLine(int x1, int y1, int x2, int y2) {
  if (state_->penStyle == PenStyle::Null) return;
  const int w = state_->penWidth;
  // A solid line along a pixel row or column covers whole pixels: the pen's span across it, both
  // end pixels along it.
  if (state_->penStyle == PenStyle::Solid && (x1 == x2 || y1 == y2)) {
    const int64_t acrossX = int64_t{x1} - w / 2, acrossY = int64_t{y1} - w / 2;
    if (x1 == x2)
      state_->FillPixels(acrossX, std::min(y1, y2), acrossX + w, int64_t{std::max(y1, y2)} + 1, state_->penColor);
    else
      state_->FillPixels(std::min(x1, x2), acrossY, int64_t{std::max(x1, x2)} + 1, acrossY + w, state_->penColor);
    return;
  }
  cairo_t* cr = state_->Begin();
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  SetDashes(cr, state_->penStyle, w);
  if (x1 == x2) {
    const double x = PenCentre(x1, w);
    cairo_move_to(cr, x, std::min(y1, y2));
    cairo_line_to(cr, x, std::max(y1, y2) + 1.0);
  } else if (y1 == y2) {
    const double y = PenCentre(y1, w);
    cairo_move_to(cr, std::min(x1, x2), y);
    cairo_line_to(cr, std::max(x1, x2) + 1.0, y);
  } else {
    // A slanted line joins the pixel centres; square caps take in both end pixels.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_move_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_line_to(cr, x2 + 0.5, y2 + 0.5);
  }
  SetSource(cr, state_->penColor);
  cairo_stroke(cr);
  cairo_destroy(cr);
}

void Canvas::SetFillColor(COLORREF color) { state_->fillColor = Resolve(color, Rgb(0, 0, 0)); }
COLORREF Canvas::FillColor() const { return state_->fillColor; }

void Canvas::FillRect(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  // An empty span still shows as one pixel, so a bar narrower than a pixel is not lost.
  state_->FillPixels(left, top, std::max(int64_t{right}, int64_t{left} + 1),
                     std::max(int64_t{bottom}, int64_t{top} + 1), state_->fillColor);
}

void Canvas::FillRowPattern(int left, int top, int bottom, std::span<const COLORREF> row) {
  std::vector<uint32_t> pixels(row.size());
  std::transform(row.begin(), row.end(), pixels.begin(), OpaquePixel);
  state_->SetPixels(left, top, int64_t{left} + static_cast<int64_t>(row.size()), bottom,
                    [&](uint32_t* line, int64_t from, int64_t to) {
                      std::memcpy(line + from, pixels.data() + (from - left), static_cast<size_t>(to - from) * 4);
                    });
}

void Canvas::SetFont(const FontSpec& font) { state_->font = font; }
const FontSpec& Canvas::Font() const { return state_->font; }
void Canvas::SetTextColor(COLORREF color) { state_->textColor = Resolve(color, Rgb(0, 0, 0)); }

void Canvas::DrawText(int x, int y, std::u16string_view text) { state_->ShowText(x, y, text); }

void Canvas::DrawTextAtCursor(std::u16string_view text) {
  state_->cursorY += state_->ShowText(0, state_->cursorY, text);
}

int Canvas::TextWidth(std::u16string_view text) const { return state_->Measure(text).first; }

void Canvas::DrawBitmap(const Bitmap& picture, int left, int top, int width, int height) {
  if (picture.IsEmpty() || width <= 0 || height <= 0) return;
  cairo_surface_t* source = SurfaceFromBitmap(picture);
  cairo_t* cr = cairo_create(state_->surface);
  cairo_rectangle(cr, left, top, width, height);
  cairo_clip(cr);
  cairo_translate(cr, left, top);
  cairo_scale(cr, static_cast<double>(width) / picture.Width(), static_cast<double>(height) / picture.Height());
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(source);
}

Bitmap Canvas::ToBitmap() const {
  Bitmap picture = BitmapFromSurface(state_->surface);
  for (uint32_t& pixel : picture.Pixels()) pixel |= 0xFF000000u;
  return picture;
}

ByteBlock Canvas::ToBmp24() const { return EncodeSurfaceBmp24(state_->surface); }

void* Canvas::NativeSurface() const { return state_->surface; }

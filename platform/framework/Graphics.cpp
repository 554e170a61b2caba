/*
 * Draws pictures and filled shapes onto a bitmap through cairo. Each drawing call checks its
 * rectangles and hands a callback to PaintOn, which makes a surface from the target, runs the
 * callback on a new cairo context and stores the pixels back. So clips, transforms and sources set
 * in one call never reach the next. Pictures are first cropped to the pixels needed and recoloured
 * if a matrix is given, while brushes become cairo sources in SetBrush.
 */
#include "platform/framework/Graphics.h"
#include <algorithm>
#include <cmath>
#include "platform/framework/BitmapSurface.h"

namespace {

// NaN and infinite values fail here, as do zero or negative sizes. DrawImage divides by a width
// and height checked this way.
bool IsDrawable(const RectF& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) &&
         r.width > 0 && r.height > 0;
}

cairo_filter_t FilterFor(InterpolationMode mode) {
  switch (mode) {
    case InterpolationMode::NearestNeighbor: return CAIRO_FILTER_NEAREST;
    case InterpolationMode::Bilinear: return CAIRO_FILTER_BILINEAR;
    case InterpolationMode::HighQualityBicubic: return CAIRO_FILTER_BEST;
  }
  // Reached by a mode outside the three cases.
  return CAIRO_FILTER_GOOD;
}

// Runs one drawing on a surface copy of the bitmap and stores the pixels it changed.
template <typename Draw>
void PaintOn(Bitmap& target, SmoothingMode smoothing, Draw draw) {
  if (target.IsEmpty()) return;
  cairo_surface_t* surface = SurfaceFromBitmap(target);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, smoothing == SmoothingMode::AntiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  draw(cr);
  cairo_destroy(cr);
  // The drawing is complete once the context is gone, and the surface must still exist while its
  // pixels are copied back.
  StoreSurface(surface, target);
  cairo_surface_destroy(surface);
}

// Clamps while the value is still a double, because converting one outside the range of int is
// undefined.
int ClampedPixel(double v, int limit) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit))); }

// The whole pixels that hold the source rectangle, within the picture; `within` is the rectangle
// relative to them.
Bitmap Crop(const Bitmap& picture, const RectF& r, RectF& within) {
  if (!IsDrawable(r)) return Bitmap();
  const int left = ClampedPixel(std::floor(r.x), picture.Width());
  const int top = ClampedPixel(std::floor(r.y), picture.Height());
  // With x 1.5 and width 2 the edges are floor(1.5) = 1 and ceil(3.5) = 4, so three columns are
  // copied and within.x becomes 0.5. A rectangle wholly beyond the picture gets equal edges and
  // thus a part without pixels.
  const int right = ClampedPixel(std::ceil(double{r.x} + r.width), picture.Width());
  const int bottom = ClampedPixel(std::ceil(double{r.y} + r.height), picture.Height());
  // The size stays that of the request even where the picture ends earlier, so the scale in
  // DrawImage does not change.
  within = {r.x - left, r.y - top, r.width, r.height};
  Bitmap part(right - left, bottom - top, 0);
  for (int y = 0; y < part.Height(); ++y)
    std::copy_n(picture.Row(top + y) + left, part.Width(), part.Row(y));
  return part;
}

// Rounds to the nearest byte: 0.5 gives 127.5 and so 128. Results outside 0 to 1 are cut off, not
// wrapped.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Multiplies the row (red, green, blue, alpha, 1) by the matrix. The constant 1 makes row 4 an
// offset: m[4][0] = 0.5 adds half of full red. Column 4 is not read.
uint32_t Transform(uint32_t argb, const ColorMatrix& matrix) {
  const std::array<float, 5> in = {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f,
                                   (argb & 0xFF) / 255.0f, (argb >> 24) / 255.0f, 1.0f};
  std::array<float, 4> out{};
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 5; ++i) out[j] += in[i] * matrix.m[i][j];
  return (uint32_t{ToByte(out[3])} << 24) | (uint32_t{ToByte(out[0])} << 16) |
         (uint32_t{ToByte(out[1])} << 8) | ToByte(out[2]);
}

void SetBrush(cairo_t* cr, const Brush& brush, InterpolationMode interpolation) {
  if (!brush.IsTexture()) {
    const uint32_t c = brush.Color();
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                          (c >> 24) / 255.0);
    return;
  }
  cairo_surface_t* texture = SurfaceFromBitmap(*brush.TexturePicture());
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(texture);
  // The pattern holds its own reference to the surface, so this one can go.
  cairo_surface_destroy(texture);
  // Clamp leaves the area outside the texture unpainted; the other wrap modes all tile it.
  cairo_pattern_set_extend(pattern, brush.Wrap() == WrapMode::Clamp ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, FilterFor(interpolation));
  cairo_matrix_t toTexture;
  // A pattern matrix maps from drawing to texture coordinates, hence the minus signs: with an
  // offset of 10, drawing x 10 reads texture x 0.
  cairo_matrix_init_translate(&toTexture, -brush.OffsetX(), -brush.OffsetY());
  cairo_pattern_set_matrix(pattern, &toTexture);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

}  // namespace

Bitmap ApplyColorMatrix(const Bitmap& picture, const ColorMatrix& matrix) {
  Bitmap result = picture;
  // Skips the conversion to float and back when it would change nothing.
  if (matrix == ColorMatrix::Identity()) return result;
  for (uint32_t& pixel : result.Pixels()) pixel = Transform(pixel, matrix);
  return result;
}

void Graphics::DrawImage(const Bitmap& picture, const RectF& destination,
                         const std::optional<RectF>& sourceRect, const ColorMatrix* matrix) {
  const RectF whole{0, 0, static_cast<float>(picture.Width()), static_cast<float>(picture.Height())};
  RectF from{};
  Bitmap part = Crop(picture, sourceRect.value_or(whole), from);
  // `from` is still all zero when Crop refused the source rectangle.
  if (part.IsEmpty() || !IsDrawable(destination) || !IsDrawable(from)) return;
  if (matrix) part = ApplyColorMatrix(part, *matrix);
  cairo_surface_t* source = SurfaceFromBitmap(part);
  PaintOn(target_, smoothing_, [&](cairo_t* cr) {
    cairo_rectangle(cr, destination.x, destination.y, destination.width, destination.height);
    // cairo_paint fills the whole clip, and the padded source has no end, so the clip alone bounds
    // the picture.
    cairo_clip(cr);
    cairo_translate(cr, destination.x, destination.y);
    cairo_scale(cr, destination.width / from.width, destination.height / from.height);
    // The transform set last applies first: a source x lands at destination.x + (x - from.x) *
    // destination.width / from.width. With from.x 0.5, from.width 2 and a destination of 10 to 30,
    // 0.5 lands on 10 and 2.5 on 30.
    cairo_translate(cr, -from.x, -from.y);
    cairo_set_source_surface(cr, source, 0, 0);
    // Padding keeps the picture's edge pixels at its edges instead of fading them to transparent.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), FilterFor(interpolation_));
    cairo_paint(cr);
  });
  cairo_surface_destroy(source);
}

void Graphics::DrawImage(const Bitmap& picture, float x, float y) {
  DrawImage(picture, RectF{x, y, static_cast<float>(picture.Width()), static_cast<float>(picture.Height())});
}

void Graphics::FillRectangle(const Brush& brush, const RectF& rect) {
  if (!IsDrawable(rect)) return;
  PaintOn(target_, smoothing_, [&](cairo_t* cr) {
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    SetBrush(cr, brush, interpolation_);
    cairo_fill(cr);
  });
}

void Graphics::FillEllipse(const Brush& brush, const RectF& rect) {
  if (!IsDrawable(rect)) return;
  PaintOn(target_, smoothing_, [&](cairo_t* cr) {
    // The scale shapes only the path, which cairo keeps through the restore. Setting the brush
    // after it keeps a texture from being stretched by the radii.
    cairo_save(cr);
    cairo_translate(cr, rect.x + rect.width / 2.0, rect.y + rect.height / 2.0);
    cairo_scale(cr, rect.width / 2.0, rect.height / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetBrush(cr, brush, interpolation_);
    cairo_fill(cr);
  });
}

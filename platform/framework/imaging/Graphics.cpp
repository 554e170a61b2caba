#include "platform/framework/imaging/Graphics.h"
#include <algorithm>
#include <cmath>
#include "platform/framework/imaging/BitmapSurface.h"

namespace {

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
  return CAIRO_FILTER_GOOD;
}

int ClampedPixel(double v, int limit) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit))); }

// The whole pixels of the picture that a rectangle touches.
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};

PixelBox Covering(const Bitmap& picture, const RectF& r) {
  return {ClampedPixel(std::floor(r.x), picture.Width()), ClampedPixel(std::floor(r.y), picture.Height()),
          ClampedPixel(std::ceil(double{r.x} + r.width), picture.Width()),
          ClampedPixel(std::ceil(double{r.y} + r.height), picture.Height())};
}

Bitmap CopyOut(const Bitmap& picture, const PixelBox& box) {
  Bitmap part(box.right - box.left, box.bottom - box.top, 0);
  for (int y = 0; y < part.Height(); ++y)
    std::copy_n(picture.Row(box.top + y) + box.left, part.Width(), part.Row(y));
  return part;
}

// Runs one drawing on a surface copy of the pixels that `bounds` touches (nothing is drawn outside
// it) and stores the pixels it changed. Only those pixels are copied, so a small drawing on a
// large picture costs what the drawing covers; the drawing keeps the target's coordinates, moved
// by whole pixels, so it comes out exactly as on a copy of the whole picture.
template <typename Draw>
void DrawOnSurface(cairo_surface_t* surface, SmoothingMode smoothing, const PixelBox& box, Draw draw) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, smoothing == SmoothingMode::AntiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_translate(cr, -box.left, -box.top);
  draw(cr);
  cairo_destroy(cr);
}

template <typename Draw>
void PaintOn(Bitmap& target, SmoothingMode smoothing, const RectF& bounds, Draw draw) {
  const PixelBox box = Covering(target, bounds);
  if (box.right <= box.left || box.bottom <= box.top) return;
  Bitmap part = CopyOut(target, box);
  cairo_surface_t* surface = SurfaceFromBitmap(part);
  DrawOnSurface(surface, smoothing, box, draw);
  StoreSurface(surface, part);
  cairo_surface_destroy(surface);
  for (int y = 0; y < part.Height(); ++y) std::copy_n(part.Row(y), part.Width(), target.Row(box.top + y) + box.left);
}

// The part `from` of a picture (as a surface) stretched into `destination`, clipped to it.
void PaintPicture(cairo_t* cr, cairo_surface_t* source, const RectF& destination, const RectF& from,
                  cairo_filter_t filter) {
  cairo_rectangle(cr, destination.x, destination.y, destination.width, destination.height);
  cairo_clip(cr);
  cairo_translate(cr, destination.x, destination.y);
  cairo_scale(cr, destination.width / from.width, destination.height / from.height);
  cairo_translate(cr, -from.x, -from.y);
  cairo_set_source_surface(cr, source, 0, 0);
  // Padding keeps the picture's edge pixels at its edges instead of fading them to transparent.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr), filter);
  cairo_paint(cr);
}

uint32_t* SurfaceRow(cairo_surface_t* surface, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                     static_cast<size_t>(y) * cairo_image_surface_get_stride(surface));
}

template <typename Placed>
auto PlacedRow(Placed& placed, int y) {
  return placed.premultiplied.data() + static_cast<size_t>(y) * placed.width;
}

// The whole pixels that hold the source rectangle, within the picture; `within` is the rectangle
// relative to them.
Bitmap Crop(const Bitmap& picture, const RectF& r, RectF& within) {
  if (!IsDrawable(r)) return Bitmap();
  const PixelBox box = Covering(picture, r);
  within = {r.x - box.left, r.y - box.top, r.width, r.height};
  return CopyOut(picture, box);
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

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
  cairo_surface_destroy(texture);
  cairo_pattern_set_extend(pattern, brush.Wrap() == WrapMode::Clamp ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, FilterFor(interpolation));
  cairo_matrix_t toTexture;
  cairo_matrix_init_translate(&toTexture, -brush.OffsetX(), -brush.OffsetY());
  cairo_pattern_set_matrix(pattern, &toTexture);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

}  // namespace

Bitmap ApplyColorMatrix(const Bitmap& picture, const ColorMatrix& matrix) {
  Bitmap result = picture;
  if (matrix == ColorMatrix::Identity()) return result;
  for (uint32_t& pixel : result.Pixels()) pixel = Transform(pixel, matrix);
  return result;
}

void Graphics::DrawImage(const Bitmap& picture, const RectF& destination,
                         const std::optional<RectF>& sourceRect, const ColorMatrix* matrix) {
  const RectF whole{0, 0, static_cast<float>(picture.Width()), static_cast<float>(picture.Height())};
  RectF from{};
  Bitmap part = Crop(picture, sourceRect.value_or(whole), from);
  if (part.IsEmpty() || !IsDrawable(destination) || !IsDrawable(from)) return;
  if (matrix) part = ApplyColorMatrix(part, *matrix);
  cairo_surface_t* source = SurfaceFromBitmap(part);
  PaintOn(target_, smoothing_, destination,
          [&](cairo_t* cr) { PaintPicture(cr, source, destination, from, FilterFor(interpolation_)); });
  cairo_surface_destroy(source);
}

void Graphics::DrawImage(const Bitmap& picture, float x, float y) {
  DrawImage(picture, RectF{x, y, static_cast<float>(picture.Width()), static_cast<float>(picture.Height())});
}

// DrawImage(picture, x, y) onto a transparent layer: blended over nothing, each pixel keeps
// exactly what the drawing adds to any target, premultiplied (resampling may leave a colour above
// its alpha, which a straight-alpha bitmap could not hold).
PlacedImage Graphics::PlaceImage(const Bitmap& picture, float x, float y) const {
  const RectF destination{x, y, static_cast<float>(picture.Width()), static_cast<float>(picture.Height())};
  const PixelBox box = Covering(target_, destination);
  if (picture.IsEmpty() || !IsDrawable(destination) || box.right <= box.left || box.bottom <= box.top) return {};
  const RectF whole{0, 0, destination.width, destination.height};
  cairo_surface_t* source = SurfaceFromBitmap(picture);
  cairo_surface_t* layer = SurfaceFromBitmap(Bitmap(box.right - box.left, box.bottom - box.top, 0));
  DrawOnSurface(layer, smoothing_, box,
                [&](cairo_t* cr) { PaintPicture(cr, source, destination, whole, FilterFor(interpolation_)); });
  cairo_surface_flush(layer);
  PlacedImage placed;
  if (cairo_surface_status(layer) == CAIRO_STATUS_SUCCESS) {
    placed = {box.left, box.top, box.right - box.left, box.bottom - box.top, {}};
    placed.premultiplied.resize(static_cast<size_t>(placed.width) * placed.height);
    for (int row = 0; row < placed.height; ++row)
      std::copy_n(SurfaceRow(layer, row), placed.width, PlacedRow(placed, row));
  }
  cairo_surface_destroy(layer);
  cairo_surface_destroy(source);
  return placed;
}

// Blending the layer at whole pixels over the target adds exactly what the drawing added to the
// transparent layer: the same blend of the same premultiplied values.
void Graphics::DrawPlaced(const PlacedImage& placed) {
  if (placed.IsEmpty()) return;
  BlendPremultiplied(target_, placed.left, placed.top, placed.width, placed.height, placed.premultiplied.data());
}

void Graphics::FillRectangle(const Brush& brush, const RectF& rect) {
  if (!IsDrawable(rect)) return;
  PaintOn(target_, smoothing_, rect, [&](cairo_t* cr) {
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    SetBrush(cr, brush, interpolation_);
    cairo_fill(cr);
  });
}

void Graphics::FillEllipse(const Brush& brush, const RectF& rect) {
  if (!IsDrawable(rect)) return;
  PaintOn(target_, smoothing_, rect, [&](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, rect.x + rect.width / 2.0, rect.y + rect.height / 2.0);
    cairo_scale(cr, rect.width / 2.0, rect.height / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetBrush(cr, brush, interpolation_);
    cairo_fill(cr);
  });
}

/*
 * Copies pixels row by row between bitmaps and cairo image surfaces, converting between straight
 * and premultiplied alpha on the way. That conversion loses colour detail at low alpha, so the
 * functions that write into an existing bitmap compare premultiplied values first and store only
 * what differs. Surface memory is reached directly, which needs a flush before access and a dirty
 * mark after writing.
 */
#include "platform/framework/imaging/BitmapSurface.h"
#include <algorithm>
#include "platform/framework/imaging/ImageCodec.h"

namespace {

uint32_t Premultiply(uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 0xFF) return argb;
  if (a == 0) return 0;
  // Adding 127 rounds to the nearest value: 100 at alpha 128 gives 12927 / 255 = 50.
  auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) |
         scale(argb & 0xFF);
}

uint32_t Unpremultiply(uint32_t premultiplied) {
  const uint32_t a = premultiplied >> 24;
  if (a == 0xFF) return premultiplied;
  if (a == 0) return 0;
  auto scale = [a](uint32_t c) {
    // Half the alpha rounds to nearest: 50 at alpha 128 gives 12814 / 128 = 100. At alpha 1,
    // though, a channel of 100 was premultiplied to 0 and stays 0.
    const uint32_t v = (c * 255 + a / 2) / a;
    // A channel larger than its alpha would exceed 255 and spill into the neighbouring channel.
    return v > 255 ? 255u : v;
  };
  return (a << 24) | (scale((premultiplied >> 16) & 0xFF) << 16) |
         (scale((premultiplied >> 8) & 0xFF) << 8) | scale(premultiplied & 0xFF);
}

// pixman's OVER of premultiplied pixels, channel by channel: d * (255 - a) / 255 rounded as
// pixman rounds it (x * a + 128, plus its high byte, over 256), plus the source, at most 255.
uint32_t Over(uint32_t source, uint32_t target) {
  const uint32_t alpha = source >> 24;
  if (alpha == 0xFF) return source;
  if (source == 0) return target;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // For a target channel of 200 and source alpha 128, t is 200 * 127 + 128 = 25528, and (25528 +
    // 99) >> 8 gives 100. The alpha channel is blended by the same formula.
    const uint32_t t = ((target >> shift) & 0xFF) * (0xFF - alpha) + 0x80;
    out |= std::min<uint32_t>(((t + (t >> 8)) >> 8) + ((source >> shift) & 0xFF), 0xFF) << shift;
  }
  return out;
}

uint32_t* SurfaceRow(cairo_surface_t* surface, int y) {
  unsigned char* data = cairo_image_surface_get_data(surface);
  // The stride is in bytes and may include padding, so the step is made before the cast to pixels.
  return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * cairo_image_surface_get_stride(surface));
}

}  // namespace

// The caller owns the surface and must destroy it.
cairo_surface_t* SurfaceFromBitmap(const Bitmap& picture) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.Width(), picture.Height());
  // On failure cairo returns a surface in an error state, which is passed on without touching its
  // pixels.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_flush(surface);
  for (int y = 0; y < picture.Height(); ++y) {
    const uint32_t* from = picture.Row(y);
    uint32_t* to = SurfaceRow(surface, y);
    for (int x = 0; x < picture.Width(); ++x) to[x] = Premultiply(from[x]);
  }
  // Tells cairo that the pixels were changed outside its own drawing calls.
  cairo_surface_mark_dirty(surface);
  return surface;
}

Bitmap BitmapFromSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  Bitmap picture(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), 0);
  // Without pixel data the picture stays as created, fully transparent.
  if (picture.IsEmpty() || !cairo_image_surface_get_data(surface)) return picture;
  for (int y = 0; y < picture.Height(); ++y) {
    const uint32_t* from = SurfaceRow(surface, y);
    uint32_t* to = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) to[x] = Unpremultiply(from[x]);
  }
  return picture;
}

// The loops follow the picture's size, so the surface must be no smaller.
void StoreSurface(cairo_surface_t* surface, Bitmap& picture) {
  cairo_surface_flush(surface);
  if (picture.IsEmpty() || !cairo_image_surface_get_data(surface)) return;
  for (int y = 0; y < picture.Height(); ++y) {
    const uint32_t* from = SurfaceRow(surface, y);
    uint32_t* to = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x)
      if (from[x] != Premultiply(to[x])) to[x] = Unpremultiply(from[x]);
  }
}

// Every pixel goes through the same premultiplying, blend and unpremultiplying as through a
// surface, and StoreSurface's rule for the unchanged ones; only the pixels under the block are
// touched.
void BlendPremultiplied(Bitmap& picture, int left, int top, int width, int height, const uint32_t* pixels) {
  // With left -3, width 10 and a picture 5 wide, x runs from 3 to 7 and lands on picture columns 0
  // to 4.
  const int fromX = std::max(0, -left), toX = std::min(width, picture.Width() - left);
  for (int y = std::max(0, -top); y < std::min(height, picture.Height() - top); ++y) {
    const uint32_t* from = pixels + static_cast<size_t>(y) * width;
    uint32_t* to = picture.Row(top + y) + left;
    for (int x = fromX; x < toX; ++x) {
      const uint32_t before = Premultiply(to[x]), after = Over(from[x], before);
      if (after != before) to[x] = Unpremultiply(after);
    }
  }
}

ByteBlock EncodeSurfaceBmp24(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  if (!cairo_image_surface_get_data(surface)) return {};
  const int width = cairo_image_surface_get_width(surface);
  return EncodeBmp24(
      width, cairo_image_surface_get_height(surface), [surface](int y) { return SurfaceRow(surface, y); },
      [width](const uint32_t* row, uint8_t* out) {
        // A board is opaque nearly always, and then its colours are taken as they are.
        uint32_t alpha = 0xFF000000u;
        // Any alpha bit missing in one pixel is cleared here for good, so the full mask remains
        // only when the whole row is opaque.
        for (int x = 0; x < width; ++x) alpha &= row[x];
        const bool opaque = alpha == 0xFF000000u;
        for (int x = 0; x < width; ++x, out += 3) {  // B, G, R of the straight colour
          const uint32_t argb = opaque ? row[x] : Unpremultiply(row[x]);
          out[0] = static_cast<uint8_t>(argb);
          out[1] = static_cast<uint8_t>(argb >> 8);
          out[2] = static_cast<uint8_t>(argb >> 16);
        }
      });
}

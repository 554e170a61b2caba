/*
 * Holds a rendered page as a cairo surface, cuts turned pieces out of it and measures their dark
 * pixels in millimetres. Upright returns a new picture with its origin in the middle, InkBox
 * measures from that origin, and MmBox::Turned can turn the measured box back to the page's
 * orientation. A picture owns its surface and destroys it.
 */
#include "tests/platform/hostapp/program/PagePicture.h"
#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace {

constexpr double MmPerInch = 25.4;
// A pixel counts as drawn when it is darker than half way to white: the edge of an anti-aliased
// bar falls where it was meant to be.
constexpr int DarkLevel = 128;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

bool IsDark(uint32_t argb) {
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  // The mean of the channels decides, and the top byte is ignored: a mean of 127 is dark, 128 is
  // not.
  return (r + g + b) / 3 < DarkLevel;
}

}  // namespace

MmBox MmBox::Turned(double degrees) const {
  // Counter-clockwise on the page is (x, y) -> (x cos + y sin, -x sin + y cos) with y downward.
  const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  // Starts inside out, so the first corner sets all four sides. A box from (-8, -18) to (8, 18)
  // turned by 90 degrees becomes (-18, -8) to (18, 8).
  MmBox out{1e300, 1e300, -1e300, -1e300};
  for (double x : {left, right})
    for (double y : {top, bottom}) {
      const double tx = x * c + y * s, ty = -x * s + y * c;
      out = {std::min(out.left, tx), std::min(out.top, ty), std::max(out.right, tx), std::max(out.bottom, ty)};
    }
  return out;
}

PagePicture::PagePicture(const std::string& pngPath, double dpi)
    : surface_(cairo_image_surface_create_from_png(pngPath.c_str())), dpi_(dpi) {}

PagePicture::PagePicture(cairo_surface_t* surface, double dpi, double originX, double originY)
    : surface_(surface), dpi_(dpi), originX_(originX), originY_(originY) {}

// The source is left with a null surface, which its destructor skips; otherwise both would destroy
// the same one.
PagePicture::PagePicture(PagePicture&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), dpi_(other.dpi_), originX_(other.originX_),
      originY_(other.originY_) {}

PagePicture::~PagePicture() {
  if (surface_) cairo_surface_destroy(surface_);
}

// For an unreadable file cairo returns an error surface rather than null, so the status has to be
// checked too.
bool PagePicture::IsLoaded() const { return surface_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }

PagePicture PagePicture::Upright(const MmBox& box, double margin, double degrees) const {
  const double scale = dpi_ / MmPerInch;
  // The diagonal fits the box at any angle: 36 by 16 mm with a margin of 6 is 48 by 28 mm, about
  // 55.6 mm across, or 657 pixels at 300 dpi.
  const double side = std::hypot(box.Width() + 2 * margin, box.Height() + 2 * margin) * scale;
  const int pixels = static_cast<int>(std::ceil(side));
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels, pixels);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const double centreX = (box.left + box.right) / 2 * scale, centreY = (box.top + box.bottom) / 2 * scale;
  // Points pass through these transforms last to first: the box's centre moves to zero, the page
  // turns about it, then it lands mid-picture.
  cairo_translate(cr, pixels / 2.0, pixels / 2.0);
  cairo_rotate(cr, Radians(degrees));  // clockwise on the screen's y-down axes
  cairo_rectangle(cr, -(box.Width() / 2 + margin) * scale, -(box.Height() / 2 + margin) * scale,
                  (box.Width() + 2 * margin) * scale, (box.Height() + 2 * margin) * scale);
  // Clipped after the rotation, so the clip turns with the page and whatever lies beyond the
  // margin stays white.
  cairo_clip(cr);
  cairo_translate(cr, -centreX, -centreY);
  if (IsLoaded()) {
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(out);
  return PagePicture(out, dpi_, pixels / 2.0, pixels / 2.0);
}

MmBox PagePicture::InkBox() const {
  if (!IsLoaded()) return {};
  const int width = cairo_image_surface_get_width(surface_), height = cairo_image_surface_get_height(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x)
      if (IsDark(row[x])) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  }
  if (right < 0) return {};
  const double mm = MmPerInch / dpi_;
  // The far sides take one pixel more to reach the pixel's outer edge: at 254 dpi with origin 0,
  // columns 10 to 19 span 1.0 to 2.0 mm.
  return {(left - originX_) * mm, (top - originY_) * mm, (right + 1 - originX_) * mm, (bottom + 1 - originY_) * mm};
}

bool PagePicture::SavePng(const std::string& path) const {
  return IsLoaded() && cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

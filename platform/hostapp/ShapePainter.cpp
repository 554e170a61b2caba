#include "platform/hostapp/ShapePainter.h"
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <algorithm>
#include "platform/hostapp/BmpLayout.h"
#include "platform/hostapp/PdfDrawing.h"
#include "platform/hostapp/TextLayout.h"

namespace hostapp {
namespace {

void SetColor(cairo_t* cr, COLORREF color) {
  cairo_set_source_rgb(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
}

cairo_matrix_t MatrixOf(const Affine& a) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, a.xx, a.yx, a.xy, a.yy, a.x0, a.y0);
  return m;
}

// Fills and strokes the current path; the path was built under the shape's transform, the
// outline width is in page points.
void FillAndStroke(cairo_t* cr, const ShapeNode& shape, cairo_matrix_t pageMatrix) {
  cairo_set_matrix(cr, &pageMatrix);
  if (shape.fill.visible) {
    SetColor(cr, shape.fill.color);
    cairo_fill_preserve(cr);
  }
  if (shape.outline.visible && shape.outline.width > 0) {
    SetColor(cr, shape.outline.color);
    cairo_set_line_width(cr, shape.outline.width);
    cairo_stroke_preserve(cr);
  }
  cairo_new_path(cr);
}

void PaintPaths(cairo_t* cr, const ShapeNode& shape, cairo_matrix_t pageMatrix) {
  if (shape.kind == ShapeKind::Rectangle) {
    cairo_rectangle(cr, 0, 0, shape.localWidth, shape.localHeight);
  } else {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (const SubPath& path : shape.paths) {
      for (size_t i = 0; i < path.points.size(); ++i)
        (i ? cairo_line_to : cairo_move_to)(cr, path.points[i].x, path.points[i].y);
      if (path.closed) cairo_close_path(cr);
    }
  }
  FillAndStroke(cr, shape, pageMatrix);
}

void PaintText(cairo_t* cr, const ShapeNode& shape) {
  cairo_translate(cr, 0, shape.localHeight);
  cairo_scale(cr, 1, -1);
  PangoLayout* layout = CreateTextLayout(cr, shape.text, shape.fontName, shape.fontSize);
  SetColor(cr, shape.fill.visible ? shape.fill.color : shape.outline.color);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

// A surface for a picture's pixels; null when cairo cannot hold that many (it takes at most
// 32767 pixels a side, and the host imports wider pictures).
cairo_surface_t* NewSurface(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_destroy(surface);
  return nullptr;
}

cairo_surface_t* SurfaceOf(GdkPixbuf* pixbuf) {
  int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  cairo_surface_t* surface = NewSurface(w, h);
  if (!surface) return nullptr;
  unsigned char* out = cairo_image_surface_get_data(surface);
  int outStride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(out + y * outStride);
    for (int x = 0; x < w; ++x) {
      const guchar* p = pixels + y * stride + x * channels;
      uint32_t a = channels == 4 ? p[3] : 255;
      row[x] = a << 24 | (p[0] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[2] * a / 255);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// A plain 24-bit BMP's rows hold its pixels as they are (blue, green, red; opaque): read straight
// from the rows, they are what a decoder would give.
cairo_surface_t* SurfaceOfPlainBmp(const ByteBlock& bytes, const BmpLayout& layout) {
  cairo_surface_t* surface = NewSurface(layout.width, static_cast<int>(layout.rowCount));
  if (!surface) return nullptr;
  unsigned char* out = cairo_image_surface_get_data(surface);
  const int outStride = cairo_image_surface_get_stride(surface);
  for (size_t y = 0; y < layout.rowCount; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(out + y * outStride);
    const uint8_t* p = layout.Row(bytes, y);
    for (int x = 0; x < layout.width; ++x, p += 3) row[x] = 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// The picture's pixels as a surface; null when its bytes do not decode.
cairo_surface_t* SurfaceOfPicture(const PictureData& picture) {
  const ByteBlock bytes = picture.Bytes();
  if (BmpLayout layout; picture.kind == PictureKind::Bmp && BmpLayout::Find(bytes, layout) && layout.IsPlain24())
    return SurfaceOfPlainBmp(bytes, layout);
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr);
  gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
  cairo_surface_t* surface = pixbuf ? SurfaceOf(pixbuf) : nullptr;
  g_object_unref(loader);
  return surface;
}

void PaintBitmap(cairo_t* cr, const ShapeNode& shape) {
  const PictureData& picture = *shape.picture;
  cairo_surface_t* surface = SurfaceOfPicture(picture);
  if (!surface) return;
  cairo_translate(cr, 0, shape.localHeight);
  cairo_scale(cr, shape.localWidth / picture.pixelWidth, -shape.localHeight / picture.pixelHeight);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, picture.pixelWidth, picture.pixelHeight);
  cairo_fill(cr);
  cairo_surface_destroy(surface);
}

// The box of what the PDF draws fills the shape's local box.
void PaintPdf(cairo_t* cr, const ShapeNode& shape) {
  const PictureData& picture = *shape.picture;
  const ByteBlock bytes = picture.Bytes();
  const PdfDrawing drawing(bytes);
  if (!drawing.IsOpen() || picture.widthPoints <= 0 || picture.heightPoints <= 0) return;
  cairo_translate(cr, 0, shape.localHeight);
  cairo_scale(cr, shape.localWidth / picture.widthPoints, -shape.localHeight / picture.heightPoints);
  cairo_translate(cr, -picture.originX, -picture.originY);
  cairo_rectangle(cr, picture.originX, picture.originY, picture.widthPoints, picture.heightPoints);
  cairo_clip(cr);
  drawing.Render(cr);
}

// A picture draws nothing outside its box (a bitmap fills just its box, a PDF is clipped to it):
// one whose box lies wholly outside what the context can show is not drawn at all, which spares
// decoding it. The box is taken in the shape's own space, against the bounding box of the
// context's clip there, so a turned shape is only skipped when it is clear of the clip.
bool IsOutOfSight(cairo_t* cr, const ShapeNode& shape) {
  double left = 0, top = 0, right = 0, bottom = 0;
  cairo_clip_extents(cr, &left, &top, &right, &bottom);
  const double x0 = std::min(0.0, shape.localWidth), x1 = std::max(0.0, shape.localWidth);
  const double y0 = std::min(0.0, shape.localHeight), y1 = std::max(0.0, shape.localHeight);
  return x1 < left || x0 > right || y1 < top || y0 > bottom;
}

void PaintPicture(cairo_t* cr, const ShapeNode& shape) {
  if (!shape.picture || IsOutOfSight(cr, shape)) return;
  if (shape.kind == ShapeKind::Bitmap)
    PaintBitmap(cr, shape);
  else
    PaintPdf(cr, shape);
}

}  // namespace

void PaintShape(cairo_t* cr, const ShapeNode& shape) {
  if (shape.deleted) return;
  if (shape.kind == ShapeKind::Group) {
    for (const ShapePtr& member : shape.children) PaintShape(cr, *member);
    return;
  }
  cairo_save(cr);
  cairo_matrix_t pageMatrix;
  cairo_get_matrix(cr, &pageMatrix);
  cairo_matrix_t local = MatrixOf(shape.transform);
  cairo_transform(cr, &local);
  if (shape.kind == ShapeKind::Rectangle || shape.kind == ShapeKind::Curve)
    PaintPaths(cr, shape, pageMatrix);
  else if (shape.kind == ShapeKind::Text)
    PaintText(cr, shape);
  else if (shape.kind == ShapeKind::Bitmap || shape.kind == ShapeKind::VectorGraphic)
    PaintPicture(cr, shape);
  cairo_restore(cr);
}

}  // namespace hostapp

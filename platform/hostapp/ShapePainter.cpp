#include "platform/hostapp/ShapePainter.h"
#include <gdk-pixbuf/gdk-pixbuf.h>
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

cairo_surface_t* SurfaceOf(GdkPixbuf* pixbuf) {
  int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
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

void PaintBitmap(cairo_t* cr, const ShapeNode& shape) {
  const PictureData& picture = *shape.picture;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  gdk_pixbuf_loader_write(loader, picture.bytes.data(), picture.bytes.size(), nullptr);
  gdk_pixbuf_loader_close(loader, nullptr);
  if (GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader)) {
    cairo_surface_t* surface = SurfaceOf(pixbuf);
    cairo_translate(cr, 0, shape.localHeight);
    cairo_scale(cr, shape.localWidth / picture.pixelWidth, -shape.localHeight / picture.pixelHeight);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, picture.pixelWidth, picture.pixelHeight);
    cairo_fill(cr);
    cairo_surface_destroy(surface);
  }
  g_object_unref(loader);
}

// The box of what the PDF draws fills the shape's local box.
void PaintPdf(cairo_t* cr, const ShapeNode& shape) {
  const PictureData& picture = *shape.picture;
  const PdfDrawing drawing(picture.bytes);
  if (!drawing.IsOpen() || picture.widthPoints <= 0 || picture.heightPoints <= 0) return;
  cairo_translate(cr, 0, shape.localHeight);
  cairo_scale(cr, shape.localWidth / picture.widthPoints, -shape.localHeight / picture.heightPoints);
  cairo_translate(cr, -picture.originX, -picture.originY);
  cairo_rectangle(cr, picture.originX, picture.originY, picture.widthPoints, picture.heightPoints);
  cairo_clip(cr);
  drawing.Render(cr);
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
  else if (shape.kind == ShapeKind::Bitmap && shape.picture)
    PaintBitmap(cr, shape);
  else if (shape.kind == ShapeKind::VectorGraphic && shape.picture)
    PaintPdf(cr, shape);
  cairo_restore(cr);
}

}  // namespace hostapp

/*
 * Draws a document through cairo, either all pages into a PDF or a single page into a PNG. Both
 * routes go through PaintPage, which walks layers and shapes in stored order, so later shapes
 * cover earlier ones. A page point is one PDF unit, while the PNG route scales points by dpi / 72.
 */
#include "platform/hostapp/DocumentRenderer.h"
#include <cairo-pdf.h>
#include <cmath>
#include "platform/hostapp/ShapePainter.h"

namespace hostapp {
namespace {

// Page points, y up, onto device space scaled by `scale`, y down.
void PaintPage(cairo_t* cr, const PageNode& page, double scale) {
  cairo_save(cr);
  cairo_matrix_t m;
  // The negative y scale flips the axis and the offset moves it back into view: with height 100
  // and scale 2, y = 0 lands on device row 200 and y = 100 on row 0.
  cairo_matrix_init(&m, scale, 0, 0, -scale, 0, page.height * scale);
  cairo_set_matrix(cr, &m);
  for (const auto& layer : page.layers)
    for (const ShapePtr& shape : layer->shapes) PaintShape(cr, *shape);
  cairo_restore(cr);
}

}  // namespace

bool RenderPdf(const DocumentNode& document, const std::string& nativePath) {
  if (document.pages.empty()) return false;
  const PageNode& first = *document.pages.front();
  cairo_surface_t* surface = cairo_pdf_surface_create(nativePath.c_str(), first.width, first.height);
  cairo_t* cr = cairo_create(surface);
  for (const auto& page : document.pages) {
    // Pages may differ in size, and cairo accepts a new size only before anything is drawn on the
    // current page.
    cairo_pdf_surface_set_size(surface, page->width, page->height);
    PaintPage(cr, *page, 1.0);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes the rest of the PDF, so the status is read after it to catch late write
  // errors.
  cairo_surface_finish(surface);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

bool RenderPng(const DocumentNode& document, size_t pageIndex, double dpi,
               const std::string& nativePath) {
  // The negated comparison also refuses a NaN resolution.
  if (pageIndex >= document.pages.size() || !(dpi > 0)) return false;
  const PageNode& page = *document.pages[pageIndex];
  double scale = dpi / 72.0;
  // Rounding up keeps a partly covered last pixel: 100 points at 100 dpi give 138.9, so 139
  // pixels.
  int width = std::max(1, static_cast<int>(std::ceil(page.width * scale)));
  int height = std::max(1, static_cast<int>(std::ceil(page.height * scale)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  PaintPage(cr, page, scale);
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(surface, nativePath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace hostapp

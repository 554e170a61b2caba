#include "platform/hostapp/PdfDrawing.h"
#include <poppler.h>

namespace hostapp {
namespace {

// Recording units per point: cairo measures what a recording holds in whole device units, so
// the page is recorded enlarged to keep the box within a sixteenth of a point.
constexpr double RecordingScale = 16;

}  // namespace

PdfDrawing::PdfDrawing(const ByteBlock& bytes)
    : bytes_(g_bytes_new_static(bytes.data(), bytes.size())),
      document_(poppler_document_new_from_bytes(bytes_, nullptr, nullptr)),
      page_(document_ ? poppler_document_get_page(document_, 0) : nullptr) {}

PdfDrawing::~PdfDrawing() {
  if (page_) g_object_unref(page_);
  if (document_) g_object_unref(document_);
  g_bytes_unref(bytes_);
}

PdfDrawing::Extent PdfDrawing::InkExtent() const {
  if (!page_) return {};
  // Poppler clips the drawing to the page's crop box, so the recording holds what is on the page.
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(recording);
  cairo_scale(cr, RecordingScale, RecordingScale);
  Render(cr);
  cairo_destroy(cr);
  Extent ink;
  cairo_recording_surface_ink_extents(recording, &ink.x, &ink.y, &ink.width, &ink.height);
  cairo_surface_destroy(recording);
  return {ink.x / RecordingScale, ink.y / RecordingScale, ink.width / RecordingScale, ink.height / RecordingScale};
}

void PdfDrawing::Render(cairo_t* cr) const {
  if (page_) poppler_page_render(page_, cr);
}

}  // namespace hostapp

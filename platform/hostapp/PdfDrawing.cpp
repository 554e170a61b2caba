#include "platform/hostapp/PdfDrawing.h"
#include <cairo-pdf.h>
#include <poppler.h>
#include "platform/framework/imaging/CairoByteSink.h"
#include "platform/hostapp/PdfStreamInflater.h"

namespace hostapp {
namespace {

// Recording units per point: cairo measures what a recording holds in whole device units, so
// the page is recorded enlarged to keep the box within a sixteenth of a point.
constexpr double RecordingScale = 16;

ByteBlock BlankPdf() {
  ByteBlock bytes;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendCairoBytes, &bytes, 1, 1);
  cairo_surface_destroy(surface);
  return bytes;
}

// Poppler sets itself up (its global parameters: font, encoding and character tables) when a
// document opens while none is open, and tears that down again when the last one closes: about a
// millisecond each time. The host opens an imported PDF on its own, at import and again to draw
// it, so it holds one blank document open from the first PDF on.
class PopplerSetUp {
public:
  PopplerSetUp()
      : pdf_(BlankPdf()),
        bytes_(g_bytes_new_static(pdf_.data(), pdf_.size())),
        document_(poppler_document_new_from_bytes(bytes_, nullptr, nullptr)) {}
  ~PopplerSetUp() {
    if (document_) g_object_unref(document_);
    g_bytes_unref(bytes_);
  }
  PopplerSetUp(const PopplerSetUp&) = delete;
  PopplerSetUp& operator=(const PopplerSetUp&) = delete;

  static void Hold() { static const PopplerSetUp held; }

private:
  ByteBlock pdf_;
  GBytes* bytes_;
  PopplerDocument* document_;
};

// The bytes for poppler, once its set-up is held.
GBytes* BytesForPoppler(const ByteBlock& bytes) {
  PopplerSetUp::Hold();
  return g_bytes_new_static(bytes.data(), bytes.size());
}

}  // namespace

PdfDrawing::PdfDrawing(const ByteBlock& bytes)
    : inflated_(PdfStreamInflater::Inflate(bytes)),
      bytes_(BytesForPoppler(inflated_ ? *inflated_ : bytes)),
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

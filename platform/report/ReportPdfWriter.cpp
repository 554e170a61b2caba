/*
 * Draws a report's sections onto a single cairo PDF page and returns the finished bytes.
 * DrawReportPdf owns the surface, DrawPage stacks the sections from the top down, and DrawControl
 * turns each control's centimetres into points before passing it to DrawBarcode or DrawText. The
 * section and control hooks run before their object's geometry, colour and text are read, so
 * whatever a handler changes there shows in the output.
 */
#include "platform/report/ReportPdfWriter.h"
#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <algorithm>
#include <memory>
#include "platform/base/TextCodec.h"
#include "platform/framework/imaging/CairoByteSink.h"

namespace {

constexpr double PointsPerCm = 72.0 / 2.54;
constexpr double CaptionLineFactor = 1.25;  // a caption line's height for its font size
constexpr uint32_t PaperWhite = 0xFFFFFF;     // 0x00BBGGRR

struct Box {
  double x, y, width, height;  // points
};

void SetColor(cairo_t* cr, uint32_t color) {
  // Red sits in the lowest byte, so 0x0000FF gives (1, 0, 0), pure red.
  cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0);
}

void FillBox(cairo_t* cr, const Box& box, uint32_t color) {
  SetColor(cr, color);
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_fill(cr);
}

enum class Align { Left, Centre };

void DrawText(cairo_t* cr, const std::string& utf8, const Box& box, const PdfPage& page, double points, Align align,
              uint32_t color) {
  // A zero size is a normal case: a barcode without a caption arrives here with a caption height
  // of 0.
  if (utf8.empty() || points <= 0) return;
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string(ToUtf8(page.fontName).c_str());
  // An absolute size bypasses Pango's resolution scaling; the surface's unit is the point, so 9
  // points is passed as 9 * PANGO_SCALE.
  pango_font_description_set_absolute_size(font, points * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  int width = 0, height = 0;
  pango_layout_get_size(layout, &width, &height);
  const double textWidth = static_cast<double>(width) / PANGO_SCALE;
  // Text wider than its box gets a negative offset when centred and overhangs both sides equally;
  // nothing wraps or clips it.
  const double x = align == Align::Centre ? box.x + (box.width - textWidth) / 2 : box.x;
  SetColor(cr, color);
  cairo_move_to(cr, x, box.y);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

void DrawBars(cairo_t* cr, const BarcodeSymbol& symbol, const Box& box, uint32_t color) {
  if (box.width <= 0 || box.height <= 0) return;
  // The axes scale independently, so the symbol fills the box: 100 units across 200 points gives
  // sx = 2.
  const double sx = box.width / symbol.Width();
  const double sy = box.height / symbol.Height();
  SetColor(cr, color);
  for (const BarcodeSymbol::Bar& bar : symbol.Bars())
    cairo_rectangle(cr, box.x + bar.x * sx, box.y + bar.y * sy, bar.width * sx, bar.height * sy);
  cairo_fill(cr);
}

void DrawBarcode(cairo_t* cr, const ReportControl& control, const Box& box, const PdfPage& page, const PdfHooks& hooks) {
  const BarcodeSymbol symbol(control.BarcodeType(), ToUtf8(control.Text()));
  // A refused symbol is reported but does not stop the export; only its bars are left out.
  if (!symbol.Ok() && hooks.barcodeRefused) hooks.barcodeRefused(symbol.Error());
  const int32_t position = control.CaptionPosition();
  // The caption keeps the report's font size, but never takes more than 40% of the control.
  double captionHeight = position == ReportControl::CaptionNone ? 0 : page.fontSize * CaptionLineFactor;
  // With a 9 point font the caption wants 11.25 points; in a box 20 high it is cut to 8, leaving
  // 12 for the bars and a font of 8 / 1.25 = 6.4.
  captionHeight = std::min(captionHeight, box.height * 0.4);
  Box bars = box;
  bars.height = box.height - captionHeight;
  Box caption{box.x, box.y + bars.height, box.width, captionHeight};
  if (position == ReportControl::CaptionAbove) {
    caption.y = box.y;
    bars.y = box.y + captionHeight;
  }
  if (symbol.Ok()) DrawBars(cr, symbol, bars, control.ForeColor());
  const Align align = position == ReportControl::CaptionBelowLeft ? Align::Left : Align::Centre;
  DrawText(cr, symbol.HumanText(), caption, page, captionHeight / CaptionLineFactor, align, control.ForeColor());
}

void DrawControl(cairo_t* cr, ReportControl& control, double sectionTop, const PdfPage& page, const PdfHooks& hooks) {
  if (hooks.controlDrawn) hooks.controlDrawn(control);
  const Box box{control.Left() * PointsPerCm, sectionTop + control.Top() * PointsPerCm, control.Width() * PointsPerCm,
                control.Height() * PointsPerCm};
  if (control.Kind() == ReportControl::BarcodeKind)
    DrawBarcode(cr, control, box, page, hooks);
  else
    DrawText(cr, ToUtf8(control.Text()), box, page, page.fontSize, Align::Left, control.ForeColor());
}

// The export is for white paper: the paper is not painted, nor a section whose background is
// the paper's white, so the file draws only what the report holds.
void DrawPage(cairo_t* cr, const PdfPage& page, std::span<const ComPtr<ReportSection>> sections, const PdfHooks& hooks) {
  const double pageWidth = page.widthCm * PointsPerCm;
  double top = 0;
  for (const ComPtr<ReportSection>& section : sections) {
    if (hooks.sectionDrawn) hooks.sectionDrawn(*section.Get());
    const double height = section->Height() * PointsPerCm;
    if (section->BackColor() != PaperWhite) FillBox(cr, {0, top, pageWidth, height}, section->BackColor());
    for (const ComPtr<ReportControl>& control : section->Controls().Items()) DrawControl(cr, *control.Get(), top, page, hooks);
    top += height;
  }
}

}  // namespace

bool DrawReportPdf(ByteBlock& pdf, const PdfPage& page, std::span<const ComPtr<ReportSection>> sections,
                   const PdfHooks& hooks) {
  if (page.widthCm <= 0 || page.lengthCm <= 0) return false;
  // Cairo appends to this local buffer through the callback, so a failure leaves the caller's
  // `pdf` untouched.
  ByteBlock drawn;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendCairoBytes, &drawn, page.widthCm * PointsPerCm,
                                                                 page.lengthCm * PointsPerCm);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    cairo_t* cr = cairo_create(surface);
    DrawPage(cr, page, sections, hooks);
    cairo_show_page(cr);
    // Cairo keeps the first drawing error in the context, so one check covers the whole page, but
    // it must come before the destroy.
    ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
  }
  // Finishing writes out the rest of the document, so the status is read again afterwards and the
  // bytes are moved only then.
  cairo_surface_finish(surface);
  ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (ok) pdf = std::move(drawn);
  return ok;
}

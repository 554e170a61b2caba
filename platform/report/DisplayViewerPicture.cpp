// How the display viewer paints itself into its site.
#include <cairo.h>
#include <pango/pangocairo.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "platform/base/TextCodec.h"
#include "platform/report/BarcodeSymbol.h"
#include "platform/report/DisplayViewer.h"
#include "platform/report/ReportSection.h"

namespace {

constexpr double PixelsPerCm = 96.0 / 2.54;  // 100% zoom on a 96-dpi screen
// A point is 1/72 inch, so the 9-point caption is 0.3175 cm high, or 12 pixels at 100% zoom.
constexpr double CmPerPoint = 2.54 / 72.0;
constexpr int Margin = 8;                     // desk around the page, in pixels
constexpr uint32_t DeskColour = 0x00A0A0A0;   // 0x00BBGGRR
constexpr uint32_t ShadowColour = 0x00606060;
constexpr std::u16string_view CaptionFont = u"宋体";
constexpr double CaptionPoints = 9.0;
constexpr double CaptionLineFactor = 1.25;

// Red sits in the low byte, so 0x000000FF gives 1, 0, 0. The top byte is ignored.
void SetColour(cairo_t* cr, uint32_t colour) {
  cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0);
}

void FillBox(cairo_t* cr, double x, double y, double width, double height, uint32_t colour) {
  SetColour(cr, colour);
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
}

// A property of a report object, read through the object's own dispatch interface.
bool ReadProperty(IDispatch* object, std::u16string_view name, const VARIANT* index, VARIANT& out) {
  // Emptied before anything can fail, so a caller may clear the value even when the read returns
  // false, as SectionAt does.
  VariantInit(&out);
  std::u16string text(name);
  OLECHAR* names[] = {text.data()};
  DISPID id = 0;
  if (!object || Failed(object->GetIDsOfNames(GUID_NULL, names, 1, 0, &id))) return false;
  VARIANT arg = index ? *index : VARIANT{};
  DISPPARAMS params;
  params.rgvarg = index ? &arg : nullptr;
  params.cArgs = index ? 1 : 0;
  return Succeeded(object->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &params, &out, nullptr, nullptr));
}

// A property that is missing or not a number reads as 0, which DrawPage takes for no page and
// ReadPage for no sections. Converting to a double lets the integer ReportHeaderCount come through
// here too.
double ReadNumber(IDispatch* object, std::u16string_view name) {
  VARIANT value;
  if (!ReadProperty(object, name, nullptr, value)) return 0;
  const bool ok = Succeeded(VariantChangeType(&value, &value, 0, VT_R8));
  const double number = ok ? value.dblVal : 0;
  VariantClear(&value);
  return number;
}

// The report's page and its sections in order, as the report publishes them.
struct Page {
  double widthCm = 0;
  double lengthCm = 0;
  std::vector<ComPtr<ReportSection>> sections;
};

// Fetches a section by its number from 1, or null. The downcast at the end rests on
// IID_IReportSection standing for this component's own section class, so the object must answer
// that interface first.
ComPtr<ReportSection> SectionAt(IDispatch* report, int32_t number) {
  VARIANT index;
  index.vt = VT_I4;
  index.lVal = number;
  VARIANT value;
  ComPtr<IDispatch> section;
  if (ReadProperty(report, u"ReportHeader", &index, value) && value.vt == VT_DISPATCH && value.pdispVal)
    value.pdispVal->QueryInterface(IID_IReportSection, section.GetVoidAddressOf());
  // By now the section pointer holds its own reference from QueryInterface, so the property's
  // result can be released.
  VariantClear(&value);
  return section ? ComPtr<ReportSection>(static_cast<ReportSection*>(section.Get())) : nullptr;
}

Page ReadPage(IDispatch* report) {
  Page page{ReadNumber(report, u"DesignPaperWidth"), ReadNumber(report, u"DesignPaperLength"), {}};
  const auto count = static_cast<int32_t>(ReadNumber(report, u"ReportHeaderCount"));
  for (int32_t number = 1; number <= count; ++number)
    if (ComPtr<ReportSection> section = SectionAt(report, number)) page.sections.push_back(std::move(section));
  return page;
}

struct Box {
  double x, y, width, height;  // pixels
};

void DrawText(cairo_t* cr, const std::string& utf8, const Box& box, double pixels, bool centred, uint32_t colour) {
  if (utf8.empty() || pixels <= 0) return;
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string(ToUtf8(CaptionFont).c_str());
  // The size is already scaled for the zoom, so it is set as absolute, which keeps Pango from
  // applying a resolution of its own. Pango counts in units of 1/PANGO_SCALE.
  pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  int width = 0, height = 0;
  pango_layout_get_size(layout, &width, &height);
  const double textWidth = static_cast<double>(width) / PANGO_SCALE;
  SetColour(cr, colour);
  // The text hangs from the top of the box. No layout width is set, so a long line does not wrap:
  // centred, a text 120 pixels wide in a box of 100 starts 10 pixels left of the box.
  cairo_move_to(cr, centred ? box.x + (box.width - textWidth) / 2 : box.x, box.y);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

// Bar edges fall on whole pixels, as a screen draws them, so no bar is smeared into its spaces.
void DrawBars(cairo_t* cr, const BarcodeSymbol& symbol, const Box& box, uint32_t colour) {
  if (box.width <= 0 || box.height <= 0) return;
  // The symbol must be Ok(), since only then are its width and height known to be above zero.
  const double sx = box.width / symbol.Width(), sy = box.height / symbol.Height();
  SetColour(cr, colour);
  for (const BarcodeSymbol::Bar& bar : symbol.Bars()) {
    const double left = std::round(box.x + bar.x * sx), top = std::round(box.y + bar.y * sy);
    // A thin bar keeps at least one pixel: edges at 10.2 and 10.4 both round to 10, so the right
    // one becomes 11.
    const double right = std::max(left + 1, std::round(box.x + (bar.x + bar.width) * sx));
    const double bottom = std::max(top + 1, std::round(box.y + (bar.y + bar.height) * sy));
    cairo_rectangle(cr, left, top, right - left, bottom - top);
  }
  cairo_fill(cr);
}

// Splits the box into a strip for the caption and the rest for the bars. When zint refuses the
// text, the bars are left out and the caption still shows the input.
void DrawBarcode(cairo_t* cr, const ReportControl& control, const Box& box, double scale) {
  const BarcodeSymbol symbol(control.BarcodeType(), ToUtf8(control.Text()));
  const int32_t position = control.CaptionPosition();
  const double captionPixels = CaptionPoints * CmPerPoint * scale;
  double captionHeight = position == ReportControl::CaptionNone ? 0 : captionPixels * CaptionLineFactor;
  // The caption takes at most 40% of the box and its font shrinks along with it. At 100% zoom the
  // strip is 12 * 1.25 = 15 pixels; in a box 20 pixels high it is cut to 8, and the font to 8 /
  // 1.25 = 6.4.
  captionHeight = std::min(captionHeight, box.height * 0.4);
  Box bars{box.x, box.y, box.width, box.height - captionHeight};
  Box caption{box.x, box.y + bars.height, box.width, captionHeight};
  if (position == ReportControl::CaptionAbove) {
    caption.y = box.y;
    bars.y = box.y + captionHeight;
  }
  if (symbol.Ok()) DrawBars(cr, symbol, bars, control.ForeColor());
  // Without a caption the strip height is 0, so the font size is 0 and DrawText returns at once.
  DrawText(cr, symbol.HumanText(), caption, captionHeight / CaptionLineFactor,
           position != ReportControl::CaptionBelowLeft, control.ForeColor());
}

// Control positions count from the section's top left corner, and scale is in pixels per
// centimetre. Controls are painted in list order, so a later one covers an earlier one where they
// overlap.
void DrawSection(cairo_t* cr, const ReportSection& section, double left, double top, double width, double scale) {
  FillBox(cr, left, top, width, section.Height() * scale, section.BackColor());
  for (const ComPtr<ReportControl>& item : section.Controls().Items()) {
    const ReportControl& control = *item.Get();
    const Box box{left + control.Left() * scale, top + control.Top() * scale, control.Width() * scale,
                  control.Height() * scale};
    if (control.Kind() == ReportControl::BarcodeKind)
      DrawBarcode(cr, control, box, scale);
    else
      DrawText(cr, ToUtf8(control.Text()), box, CaptionPoints * CmPerPoint * scale, false, control.ForeColor());
  }
}

void DrawPage(cairo_t* cr, const Page& page, int viewWidth, bool fitWidth) {
  if (page.widthCm <= 0 || page.lengthCm <= 0) return;
  // Pixels per centimetre. Fitted, a 21 cm page in a view 800 pixels wide gets 784 / 21, about
  // 37.3; otherwise it is about 37.8 whatever the view's size.
  const double scale = fitWidth ? (viewWidth - 2.0 * Margin) / page.widthCm : PixelsPerCm;
  // A fitted view no wider than its two margins, 16 pixels, has no room for a page.
  if (scale <= 0) return;
  const double width = std::round(page.widthCm * scale), length = std::round(page.lengthCm * scale);
  // Painted before the page and 3 pixels off, so only a strip at the right and bottom stays
  // visible.
  FillBox(cr, Margin + 3, Margin + 3, width, length, ShadowColour);
  FillBox(cr, Margin, Margin, width, length, 0xFFFFFF);
  // The clip keeps sections that overrun the paper off the desk; the restore below lifts it again.
  cairo_save(cr);
  cairo_rectangle(cr, Margin, Margin, width, length);
  cairo_clip(cr);
  double top = Margin;
  for (const ComPtr<ReportSection>& section : page.sections) {
    DrawSection(cr, *section.Get(), Margin, top, width, scale);
    // The running position is not rounded, so rounding errors do not add up over many sections.
    top += section->Height() * scale;
  }
  cairo_restore(cr);
}

// Cairo's pixels are premultiplied; the picture wants straight alpha.
uint32_t Straight(uint32_t argb) {
  const uint32_t alpha = argb >> 24;
  // Opaque pixels are the same in both forms, and alpha 0 must not reach the division below.
  if (alpha == 0xFF || alpha == 0) return argb;
  // A channel of 64 at alpha 128 becomes 64 * 255 / 128 = 127. The cap at 255 keeps a channel from
  // spilling into its neighbour's bits.
  const auto channel = [&](int shift) { return std::min(255u, ((argb >> shift) & 0xFF) * 255 / alpha) << shift; };
  return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

// Paints on a cairo surface of its own and then copies the pixels into the caller's buffer. The
// page is read from the report again at each call, so changes to the report appear with the next
// draw.
HRESULT DisplayViewer::Draw(uint32_t* pixels, int32_t width, int32_t height, int32_t stride) {
  if (!pixels || width <= 0 || height <= 0 || stride < width) return E_INVALIDARG;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  FillBox(cr, 0, 0, width, height, DeskColour);
  if (running_ && report_) DrawPage(cr, ReadPage(report_.Get()), width, resizeToFit_);
  cairo_destroy(cr);
  // Pending drawing must reach the surface's memory before its pixels are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int rowBytes = cairo_image_surface_get_stride(surface);
  for (int32_t y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * rowBytes);
    // The caller's stride counts pixels while cairo's counts bytes, so each row start is worked
    // out separately.
    uint32_t* out = pixels + static_cast<size_t>(y) * stride;
    for (int32_t x = 0; x < width; ++x) out[x] = Straight(row[x]);
  }
  cairo_surface_destroy(surface);
  return S_OK;
}

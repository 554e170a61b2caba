#include <cairo-pdf.h>
#include <cairo.h>
#include <gmock/gmock.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <vector>
#include "platform/com/ErrorInfo.h"
#include "platform/hostapp/DocumentRenderer.h"
#include "platform/hostapp/PdfDrawing.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/base/TextCodec.h"
#include "platform/hostapp/ShapeEditing.h"
#include "tests/platform/hostapp/HostTestSupport.h"

namespace hostapp::test {
namespace {

using ::testing::HasSubstr;

// A picture read back from a PNG file, as 0xRRGGBB pixels.
class Picture {
public:
  explicit Picture(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Picture() { cairo_surface_destroy(surface_); }
  int Width() const { return cairo_image_surface_get_width(surface_); }
  int Height() const { return cairo_image_surface_get_height(surface_); }
  uint32_t At(int x, int y) const {
    auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                  y * cairo_image_surface_get_stride(surface_));
    return row[x] & 0xFFFFFF;
  }
  // Pixel of a point given in millimetres from the page's top-left corner, at `dpi`.
  uint32_t AtMm(double x, double y, double dpi) const {
    return At(static_cast<int>(x / 25.4 * dpi), static_cast<int>(y / 25.4 * dpi));
  }
  int DarkPixelsIn(int left, int top, int right, int bottom) const {
    int dark = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if ((At(x, y) & 0xFF) < 0x60 && (At(x, y) >> 16) < 0x60) ++dark;
    return dark;
  }

private:
  cairo_surface_t* surface_;
};

class RenderTest : public HostFixture {
protected:
  // A 100 x 60 mm page: a text, a blue rectangle with a black outline and a green picture.
  void BuildSheet() {
    document->pages[0]->width = ToPoints(100, VgUnitMillimetre);
    document->pages[0]->height = ToPoints(60, VgUnitMillimetre);
    host.AddText(10, 55, u"Tavrik 测试 42", 14);
    ShapePtr box = host.AddRectangle(50, 50, 40, 20);
    box->fill = {true, Rgb(0, 0, 255)};
    WritePng(folder.Path("green.png"), 40, 40, 0x00C000);
    ShapePtr picture = host.ImportFile(folder.Text("green.png"));
    SetWidth(*picture, ToPoints(20, VgUnitMillimetre));
    SetHeight(*picture, ToPoints(20, VgUnitMillimetre));
    SetLeft(*picture, ToPoints(10, VgUnitMillimetre));
    SetTop(*picture, ToPoints(30, VgUnitMillimetre));
  }

  TempFolder folder;
};

TEST_F(RenderTest, PdfHoldsEachPageAtItsSizeAndTheTextReadsBack) {
  BuildSheet();
  document->AddPage(ToPoints(50, VgUnitMillimetre), ToPoints(50, VgUnitMillimetre));
  ASSERT_TRUE(RenderPdf(*document, folder.Path("sheet.pdf")));
  std::string text = RunCommand("pdftotext -layout '" + folder.Path("sheet.pdf") + "' -");
  EXPECT_THAT(text, HasSubstr("Tavrik 测试 42"));
  std::string info = RunCommand("pdfinfo -f 1 -l 2 '" + folder.Path("sheet.pdf") + "'");
  EXPECT_THAT(info, HasSubstr("Pages:           2"));
  EXPECT_THAT(info, HasSubstr("283.465 x 170.079 pts"));
  EXPECT_THAT(info, HasSubstr("141.732 x 141.732 pts"));
}

TEST_F(RenderTest, PngShowsTheThreeShapesOnWhite) {
  BuildSheet();
  constexpr double dpi = 150;
  ASSERT_TRUE(RenderPng(*document, 0, dpi, folder.Path("sheet.png")));
  Picture sheet(folder.Path("sheet.png"));
  EXPECT_EQ(sheet.Width(), 591);  // 100 mm at 150 DPI, rounded up
  EXPECT_EQ(sheet.Height(), 355);
  EXPECT_EQ(sheet.AtMm(95, 5, dpi), 0xFFFFFFu);         // background
  EXPECT_EQ(sheet.AtMm(70, 20, dpi), 0x0000FFu);        // rectangle inside
  EXPECT_LT(sheet.AtMm(50, 20, dpi) >> 8, 0x4040u);     // its black left edge
  EXPECT_EQ(sheet.AtMm(20, 40, dpi), 0x00C000u);        // picture, y down from the top
  EXPECT_EQ(sheet.AtMm(20, 28, dpi), 0xFFFFFFu);        // just above the picture
  int textPixels = sheet.DarkPixelsIn(59, 30, 300, 60);  // the text's line, 10 mm to 50 mm
  EXPECT_GT(textPixels, 200);
  if (const char* keep = std::getenv("HOSTAPP_KEEP_RENDER")) RunCommand("cp '" + folder.Path("sheet.png") + "' " + keep);
}

// A QR code picture scaled up onto the page must still scan from the rendered sheet.
TEST_F(RenderTest, ScaledUpQrPictureScansFromThePng) {
  ASSERT_EQ(std::system(("qrencode -l H -s 1 -m 0 -o '" + folder.Path("qr.png") + "' 'TAVRIK-0042'").c_str()), 0);
  ShapePtr code = host.ImportFile(folder.Text("qr.png"));
  SetWidth(*code, ToPoints(30, VgUnitMillimetre));
  SetHeight(*code, ToPoints(30, VgUnitMillimetre));
  SetLeft(*code, ToPoints(20, VgUnitMillimetre));
  SetTop(*code, ToPoints(80, VgUnitMillimetre));
  ASSERT_TRUE(RenderPng(*document, 0, 150, folder.Path("qr-sheet.png")));
  EXPECT_THAT(RunCommand("zbarimg -q '" + folder.Path("qr-sheet.png") + "'"), HasSubstr("QR-Code:TAVRIK-0042"));
}

// A picture is drawn wherever it reaches into the rendered picture, also beyond the page's own
// edge: the page picture is a whole number of pixels, so its last column and row reach a little
// past the page, and a picture starting right at the edge colours more than half of them.
struct EdgeCase {
  const char* name;
  double left, top;  // the picture's corner, points from the page's bottom-left corner, y up
  int x, y;          // a pixel of the 473 x 284 page picture
  bool coloured;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class PictureAtTheEdge : public RenderTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PictureAtTheEdge, ColoursThePixelsItReaches) {
  const EdgeCase& c = GetParam();
  BuildSheet();  // 100 x 60 mm: 472.44 x 283.46 pixels at 120 DPI
  ShapePtr picture = host.ImportFile(folder.Text("green.png"));
  SetWidth(*picture, 20);
  SetHeight(*picture, 20);
  SetLeft(*picture, c.left);
  SetTop(*picture, c.top);
  ASSERT_TRUE(RenderPng(*document, 0, 120, folder.Path("edge.png")));
  const Picture sheet(folder.Path("edge.png"));
  ASSERT_EQ(sheet.Width(), 473);
  ASSERT_EQ(sheet.Height(), 284);
  EXPECT_EQ(sheet.At(c.x, c.y) != 0xFFFFFFu, c.coloured) << std::hex << sheet.At(c.x, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PictureAtTheEdge,
    ::testing::Values(EdgeCase{"FromTheRightEdge", ToPoints(100, VgUnitMillimetre), 100, 472, 130, true},
                      EdgeCase{"BelowTheBottomEdge", 50, 0, 100, 283, true},
                      EdgeCase{"ClearOfThePicture", ToPoints(100, VgUnitMillimetre) + 1, 100, 472, 130, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The renderer holds a picture in at most 32767 pixels a side: a wider one, which the host
// imports, is left out of the page instead of bringing the host down.
TEST_F(RenderTest, APictureWiderThanTheRendererHoldsIsLeftOut) {
  for (const char* name : {"wide.bmp", "wide.png"}) {
    SCOPED_TRACE(name);
    const Bitmap wide(40000, 2, 0xFF00C000u);
    const bool bmp = std::string(name).ends_with("bmp");
    ASSERT_TRUE(WriteFileBytes(folder.Text(name), bmp ? EncodeBmp24(wide) : EncodePng(wide)));
    ShapePtr picture = host.ImportFile(folder.Text(name));
    SetWidth(*picture, 100);
    SetLeft(*picture, 10);
    SetTop(*picture, 100);
    EXPECT_TRUE(RenderPng(*document, 0, 72, folder.Path("wide.png.out")));
    DeleteShape(picture);
  }
}

// A one-page PDF of 100 x 40 points with filled rectangles: x, y (down from the top), width,
// height and grey level (0 black, 1 white).
using PdfRect = std::array<double, 5>;
void WritePdf(const std::string& path, const std::vector<PdfRect>& rects) {
  cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), 100, 40);
  cairo_t* cr = cairo_create(pdf);
  for (const auto& [x, y, width, height, grey] : rects) {
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(pdf);
}

// A drawing host imports a PDF as what it draws: the object's box is the box of the drawing,
// white included, cut at the page's edge; a page that draws nothing is refused.
struct PdfImportCase {
  const char* name;
  std::vector<PdfRect> rects;
  std::array<double, 4> drawn;  // x, y, width, height in points; all 0: refused
};

void PrintTo(const PdfImportCase& c, std::ostream* os) { *os << c.name; }

class PdfImportTest : public RenderTest, public ::testing::WithParamInterface<PdfImportCase> {};

TEST_P(PdfImportTest, ImportedObjectHasTheBoxOfTheDrawing) {
  const PdfImportCase& c = GetParam();
  WritePdf(folder.Path("v.pdf"), c.rects);
  ComPtr<IVGLayer> layer = Layer();
  ComPtr<IVGImportFilter> import;
  const HRESULT hr = layer->ImportFile(Bstr(folder.Text("v.pdf")), VgFilterAuto, nullptr, import.GetAddressOf());
  if (c.drawn[2] == 0) {
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_THAT(ToUtf8(TakeErrorDescription(layer.Get(), IID_IVGLayer)), HasSubstr("draws nothing"));
    EXPECT_TRUE(document->ActivePage()->ActiveLayer()->shapes.empty());
    return;
  }
  ASSERT_EQ(hr, S_OK);
  ASSERT_EQ(import->Finish(), S_OK);
  ASSERT_EQ(document->ActivePage()->ActiveLayer()->shapes.size(), 1u);
  const ShapeNode& shape = *document->ActivePage()->ActiveLayer()->shapes.back();
  EXPECT_EQ(shape.kind, ShapeKind::VectorGraphic);
  constexpr double Precision = 1.0 / 16;  // points
  EXPECT_NEAR(shape.picture->originX, c.drawn[0], Precision);
  EXPECT_NEAR(shape.picture->originY, c.drawn[1], Precision);
  EXPECT_NEAR(shape.Bounds().Width(), c.drawn[2], Precision);
  EXPECT_NEAR(shape.Bounds().Height(), c.drawn[3], Precision);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, PdfImportTest,
    ::testing::Values(PdfImportCase{"OneBar", {{20.25, 10.5, 50.25, 20.125, 0}}, {20.25, 10.5, 50.25, 20.125}},
                      PdfImportCase{"WhiteIsDrawnToo", {{10, 5, 30, 10, 1}, {60, 20, 20, 10, 0}}, {10, 5, 70, 25}},
                      PdfImportCase{"CutAtThePageEdge", {{80, 30, 50, 30, 0}}, {80, 30, 20, 10}},
                      PdfImportCase{"NothingDrawn", {}, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Fitted to a box, the drawing fills exactly that box on the rendered page, and stays vectors.
TEST_F(RenderTest, ImportedPdfDrawingFillsTheBoxItIsGiven) {
  WritePdf(folder.Path("v.pdf"), {{20, 10, 50, 20, 0}});
  ShapePtr graphic = host.ImportFile(folder.Text("v.pdf"));
  SetWidth(*graphic, ToPoints(40, VgUnitMillimetre));
  SetHeight(*graphic, ToPoints(10, VgUnitMillimetre));
  SetLeft(*graphic, ToPoints(30, VgUnitMillimetre));
  SetTop(*graphic, ToPoints(53, VgUnitMillimetre));  // 47 mm from the page's top edge
  constexpr double dpi = 254;  // 10 pixels a millimetre
  ASSERT_TRUE(RenderPng(*document, 0, dpi, folder.Path("fit.png")));
  Picture sheet(folder.Path("fit.png"));
  EXPECT_EQ(sheet.DarkPixelsIn(300, 470, 700, 570), 400 * 100) << "the whole box is drawn";
  EXPECT_EQ(sheet.DarkPixelsIn(290, 460, 710, 580), 400 * 100) << "and nothing around it";
}

// Poppler sets itself up when a document opens while none is open, and tears that down when the
// last one closes; the host holds that set-up, so a PDF opened on its own (as the host opens an
// imported one, at import and to draw it) costs what it costs beside another open one.
TEST_F(RenderTest, APdfOpenedAloneCostsWhatItCostsBesideAnother) {
  WritePdf(folder.Path("v.pdf"), {{20, 10, 50, 20, 0}});
  ByteBlock bytes;
  ASSERT_TRUE(ReadFileBytes(folder.Text("v.pdf"), bytes));
  const auto openings = [&bytes] {
    auto fastest = std::chrono::steady_clock::duration::max();
    for (int batch = 0; batch < 3; ++batch) {
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < 10; ++i) EXPECT_TRUE(PdfDrawing(bytes).IsOpen());
      fastest = std::min(fastest, std::chrono::steady_clock::now() - start);
    }
    return fastest;
  };
  const auto alone = openings();
  const PdfDrawing beside(bytes);
  const auto besideAnother = openings();
  EXPECT_LT(alone, besideAnother * 3) << "alone " << alone.count() << " ns, beside another " << besideAnother.count();
}

// An imported vector page (a barcode the report component exported, say) is drawn as vectors:
// its text survives into the output PDF.
TEST_F(RenderTest, ImportedPdfIsDrawnAsVectors) {
  cairo_surface_t* pdf = cairo_pdf_surface_create(folder.Path("v.pdf").c_str(), 100, 40);
  cairo_t* cr = cairo_create(pdf);
  cairo_move_to(cr, 5, 30);
  cairo_set_font_size(cr, 20);
  cairo_show_text(cr, "VECTOR");
  cairo_destroy(cr);
  cairo_surface_destroy(pdf);

  ShapePtr graphic = host.ImportFile(folder.Text("v.pdf"));
  EXPECT_EQ(graphic->kind, ShapeKind::VectorGraphic);
  RotateShape(*graphic, 90);
  ASSERT_TRUE(RenderPdf(*document, folder.Path("out.pdf")));
  EXPECT_THAT(RunCommand("pdftotext '" + folder.Path("out.pdf") + "' -"), HasSubstr("VECTOR"));
}

}  // namespace
}  // namespace hostapp::test

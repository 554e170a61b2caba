#include <cairo-pdf.h>
#include <cairo.h>
#include <gmock/gmock.h>
#include "platform/hostapp/DocumentRenderer.h"
#include "platform/hostapp/ShapeEditing.h"
#include "tests/hostapp/HostTestSupport.h"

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
  EXPECT_NEAR(graphic->Bounds().Width(), 100, 1e-9);
  RotateShape(*graphic, 90);
  ASSERT_TRUE(RenderPdf(*document, folder.Path("out.pdf")));
  EXPECT_THAT(RunCommand("pdftotext '" + folder.Path("out.pdf") + "' -"), HasSubstr("VECTOR"));
}

}  // namespace
}  // namespace hostapp::test

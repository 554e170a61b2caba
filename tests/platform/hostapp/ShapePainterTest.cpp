// A bitmap shape paints the pixels its file's decoder reads, whichever way its BMP stores them:
// the plain 24-bit files the plug-in writes are read straight from their rows, every other BMP
// goes through the decoder, and both must give the decoder's pixels and size.
#include <cairo.h>
#include <gtest/gtest.h>
#include <functional>
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/framework/imaging/PixbufReader.h"
#include "platform/hostapp/ShapePainter.h"

namespace hostapp::test {
namespace {

// Every pixel of its own colour; 7 pixels a row leave 3 bytes of padding in a 24-bit row.
Bitmap Colours() {
  Bitmap picture(7, 5);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      picture.SetPixel(x, y, 0xFF000000u | ((x * 37u + 11) << 16) | ((y * 53u + 7) << 8) | (x * 19u + y * 29u));
  return picture;
}

void PutLe32(ByteBlock& b, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

ByteBlock Set32(ByteBlock b, size_t at, uint32_t value) {
  PutLe32(b, at, value);
  return b;
}

// Bytes put between the headers and the rows, which the file header's row offset steps over.
ByteBlock WithGap(ByteBlock b, size_t gap) {
  b.insert(b.begin() + 54, gap, 0xAB);
  PutLe32(b, 10, static_cast<uint32_t>(54 + gap));
  return b;
}

ByteBlock WithTail(ByteBlock b) {
  b.insert(b.end(), {9, 8, 7, 6, 5});
  return b;
}

// The same picture as a 32-bit BI_RGB file.
ByteBlock Bmp32(const Bitmap& picture) {
  ByteBlock b = EncodeBmp24(picture);
  b.resize(54);
  b[28] = 32;
  for (int y = picture.Height() - 1; y >= 0; --y)
    for (int x = 0; x < picture.Width(); ++x) {
      const uint32_t argb = picture.Pixel(x, y);
      b.insert(b.end(), {uint8_t(argb), uint8_t(argb >> 8), uint8_t(argb >> 16), 0});
    }
  PutLe32(b, 2, static_cast<uint32_t>(b.size()));
  PutLe32(b, 34, static_cast<uint32_t>(b.size() - 54));
  return b;
}

struct BmpCase {
  const char* name;
  std::function<ByteBlock()> bytes;
};

const BmpCase BmpCases[] = {
    {"PlainBottomUp", [] { return EncodeBmp24(Colours()); }},
    {"PlainTopDown", [] { return Set32(EncodeBmp24(Colours()), 22, static_cast<uint32_t>(-5)); }},
    {"PlainWithItsResolution", [] { return Set32(Set32(EncodeBmp24(Colours()), 38, 11811), 42, 11811); }},
    {"PlainWithAGapBeforeTheRows", [] { return WithGap(EncodeBmp24(Colours()), 6); }},
    {"PlainWithBytesAfterTheRows", [] { return WithTail(EncodeBmp24(Colours())); }},
    // Not plain: read by the decoder, which takes the rows right after the headers.
    {"RowsAnnouncedInsideTheHeaders", [] { return Set32(WithTail(EncodeBmp24(Colours())), 10, 30); }},
    {"AColourCount", [] { return Set32(EncodeBmp24(Colours()), 46, 2); }},
    {"ThirtyTwoBits", [] { return Bmp32(Colours()); }},
};

void PrintTo(const BmpCase& c, std::ostream* os) { *os << c.name; }

class BitmapPainting : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BitmapPainting, PaintsWhatTheDecoderReads) {
  const ByteBlock bytes = GetParam().bytes();
  const PixbufReader reader(bytes, "bmp", 100'000'000);
  GdkPixbuf* decoded = reader.Pixbuf();
  ASSERT_TRUE(decoded);
  const int width = gdk_pixbuf_get_width(decoded), height = gdk_pixbuf_get_height(decoded);
  const auto picture = DecodePicture(bytes, PictureKind::Bmp, u"t.bmp");
  ASSERT_EQ(picture->pixelWidth, width);
  ASSERT_EQ(picture->pixelHeight, height);

  // One pixel of the picture onto one pixel of the surface, y up as on a page.
  const ShapePtr shape = ShapeNode::MakePicture(picture);
  shape->localWidth = width;
  shape->localHeight = height;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_matrix_t pageSpace;
  cairo_matrix_init(&pageSpace, 1, 0, 0, -1, 0, height);
  cairo_set_matrix(cr, &pageSpace);
  PaintShape(cr, *shape);
  cairo_destroy(cr);
  cairo_surface_flush(surface);

  const int channels = gdk_pixbuf_get_n_channels(decoded), stride = gdk_pixbuf_get_rowstride(decoded);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const guchar* p = gdk_pixbuf_read_pixels(decoded) + y * stride + x * channels;
      const uint32_t expected = 0xFF000000u | p[0] << 16 | p[1] << 8 | p[2];
      const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                          y * cairo_image_surface_get_stride(surface));
      ASSERT_EQ(row[x], expected) << "pixel " << x << ", " << y;
    }
  cairo_surface_destroy(surface);
}

INSTANTIATE_TEST_SUITE_P(Bmps, BitmapPainting, ::testing::ValuesIn(BmpCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hostapp::test

/*
 * Encodes and decodes small pictures in memory and compares bytes and pixels. PNG and BMP come
 * from the encoders under test, while GIF and JPEG input is built by helpers because only decoding
 * is tested for them. BMP output is also read by the separate ParseBmp, so an error shared by
 * encoder and decoder still shows. The closing test expects DecodeImage to return false for
 * unusable input and to leave the caller's bitmap as it was.
 */
#include "platform/framework/imaging/ImageCodec.h"
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <array>
#include <string_view>
#include "ImagingTestSupport.h"

namespace {

// A literal converts to string_view only up to its first zero byte, so data containing zeros has
// to be appended separately, as MakeGif does.
ByteBlock Bytes(std::string_view text) { return ByteBlock(text.begin(), text.end()); }

// Takes the picture by value, so the caller's copy keeps its alpha. The result is what a 24-bit
// file can give back: same colours, alpha 0xFF.
Bitmap Opaque(Bitmap picture) {
  for (uint32_t& pixel : picture.Pixels()) pixel |= 0xFF000000u;
  return picture;
}

// A GIF89a of up to four colours, written at test time. The LZW stream sends a clear code before
// every pair of pixels, so the code size stays at three bits and no string table is needed.
ByteBlock MakeGif(int width, int height, const std::array<uint32_t, 4>& palette, const std::vector<uint8_t>& indices,
                  int transparentIndex) {
  ByteBlock gif = Bytes("GIF89a");
  // GIF stores 16-bit numbers low byte first.
  auto put16 = [&](int v) { gif.push_back(v & 0xFF); gif.push_back(v >> 8 & 0xFF); };
  put16(width);
  put16(height);
  gif.insert(gif.end(), {0xF1, 0, 0});  // global colour table of 4 entries
  for (uint32_t rgb : palette) gif.insert(gif.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
  // Graphic control extension. A negative transparentIndex leaves the transparency flag clear, and
  // the index byte is then written as 0.
  gif.insert(gif.end(), {0x21, 0xF9, 4, uint8_t(transparentIndex >= 0), 0, 0, uint8_t(std::max(transparentIndex, 0)), 0});
  gif.push_back(0x2C);
  put16(0);
  put16(0);
  put16(width);
  put16(height);
  gif.push_back(0);
  gif.push_back(2);  // LZW minimum code size
  std::vector<int> codes;
  for (size_t i = 0; i < indices.size(); ++i) {
    // Codes 0 to 3 are colours, 4 clears the table and 5 ends the data. Two colours after a clear
    // add at most one table entry, so the table stays far from the size at which codes grow to
    // four bits.
    if (i % 2 == 0) codes.push_back(4);
    codes.push_back(indices[i]);
  }
  codes.push_back(5);
  ByteBlock packed;
  uint32_t bits = 0;
  int count = 0;
  for (int code : codes) {
    // Codes are packed from the lowest bit up: 4, 0, 1 give 4 | 0 << 3 | 1 << 6 = 0x44 as the
    // first byte, with one bit carried over into the next.
    bits |= static_cast<uint32_t>(code) << count;
    for (count += 3; count >= 8; count -= 8, bits >>= 8) packed.push_back(bits & 0xFF);
  }
  if (count > 0) packed.push_back(bits & 0xFF);
  // A sub-block's length is a single byte, so the data is cut into pieces of at most 255. The zero
  // length written after the loop ends the image, before the 0x3B trailer.
  for (size_t at = 0; at < packed.size(); at += 255) {
    const size_t n = std::min<size_t>(255, packed.size() - at);
    gif.push_back(static_cast<uint8_t>(n));
    gif.insert(gif.end(), packed.begin() + at, packed.begin() + at + n);
  }
  gif.insert(gif.end(), {0, 0x3B});
  return gif;
}

// A JPEG written at test time by the system's own encoder.
ByteBlock MakeJpeg(const Bitmap& picture) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      // Rows in a pixbuf may be padded, so they must be stepped by the rowstride and not by three
      // times the width.
      guint8* p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + 3 * x;
      const uint32_t argb = picture.Pixel(x, y);
      p[0] = argb >> 16 & 0xFF, p[1] = argb >> 8 & 0xFF, p[2] = argb & 0xFF;
    }
  gchar* buffer = nullptr;
  gsize size = 0;
  gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, "quality", "100", nullptr);
  // Copies the bytes out before g_free releases the buffer that the save call allocated.
  ByteBlock jpeg(buffer, buffer + size);
  g_free(buffer);
  g_object_unref(pixbuf);
  return jpeg;
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryChannelAndAlpha) {
  Bitmap picture = Gradient(13, 7);
  // Going through premultiplied colour would turn this pixel into 0, so it shows that straight
  // values are stored.
  picture.SetPixel(0, 0, 0x00FFFFFFu);  // transparent, colour kept
  picture.SetPixel(1, 0, 0x80123456u);
  picture.SetPixel(2, 0, 0x01FF0000u);
  const ByteBlock png = EncodePng(picture);
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(png.data()), 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
  Bitmap decoded;
  ASSERT_TRUE(DecodeImage(png, decoded));
  EXPECT_EQ(decoded, picture);
}

// Widths with each amount of row padding: 0, 3, 2 and 1 bytes.
constexpr std::array<std::array<int, 3>, 5> BmpSizes{{
    {4, 3, 12}, {1, 1, 4}, {2, 5, 8}, {3, 2, 12}, {37, 4, 112},
}};

TEST(ImageCodecTest, Bmp24IsExactWindowsLayoutAndDecodesBack) {
  for (const auto& [width, height, rowBytes] : BmpSizes) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const Bitmap picture = Gradient(width, height, 0x40);  // alpha is dropped, colour kept as it is
    const ByteBlock bmp = EncodeBmp24(picture);
    const ParsedBmp parsed = ParseBmp(bmp);
    ASSERT_TRUE(parsed.valid);
    // A 37 pixel row takes 111 bytes and is padded to 112; four rows and the 54 header bytes make
    // 502.
    EXPECT_EQ(bmp.size(), 54u + rowBytes * height);
    EXPECT_EQ(parsed.fileSize, bmp.size());
    EXPECT_EQ(parsed.imageSize, static_cast<uint32_t>(rowBytes * height));
    EXPECT_EQ(parsed.pixelOffset, 54u);
    EXPECT_EQ(parsed.height, height) << "positive height: rows bottom-up";
    // Alpha 0x40 must vanish without darkening the colour, so the expected picture is the source
    // with its alpha replaced.
    EXPECT_EQ(parsed.pixels, Opaque(picture));
    for (int row = 0; row < height; ++row)
      for (int pad = width * 3; pad < rowBytes; ++pad) EXPECT_EQ(bmp[54 + row * rowBytes + pad], 0) << "padding";
    Bitmap decoded;
    ASSERT_TRUE(DecodeImage(bmp, decoded));
    EXPECT_EQ(decoded, Opaque(picture));
  }
}

TEST(ImageCodecTest, BmpRowsStartAtTheBottomInBlueGreenRedOrder) {
  Bitmap picture(1, 2);
  picture.SetPixel(0, 0, 0xFF112233u);  // top
  picture.SetPixel(0, 1, 0xFFAABBCCu);  // bottom
  const ByteBlock bmp = EncodeBmp24(picture);
  // Each one-pixel row is three colour bytes and one of padding, so two rows add 8 to the 54
  // header bytes.
  ASSERT_EQ(bmp.size(), 62u);
  EXPECT_EQ(ByteBlock(bmp.begin() + 54, bmp.end()), (ByteBlock{0xCC, 0xBB, 0xAA, 0, 0x33, 0x22, 0x11, 0}));
}

// Without pixels the result is an empty block, not a file with only a header. A width of zero is
// enough, even with a height of 5.
TEST(ImageCodecTest, EmptyPictureEncodesToNothing) {
  EXPECT_TRUE(EncodePng(Bitmap()).empty());
  EXPECT_TRUE(EncodeBmp24(Bitmap()).empty());
  EXPECT_TRUE(EncodeBmp24(Bitmap(0, 5)).empty());
}

TEST(ImageCodecTest, GifDecodesWithItsTransparentColour) {
  const std::array<uint32_t, 4> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  const std::vector<uint8_t> indices = {0, 1, 2, 3, 3, 2, 1, 0, 0, 0, 1, 1};
  Bitmap decoded;
  ASSERT_TRUE(DecodeImage(MakeGif(4, 3, palette, indices, 3), decoded));
  ASSERT_EQ(decoded.Width(), 4);
  ASSERT_EQ(decoded.Height(), 3);
  for (int i = 0; i < 12; ++i) {
    const uint32_t expected = indices[i] == 3 ? 0u : 0xFF000000u | palette[indices[i]];
    const uint32_t got = decoded.Pixel(i % 4, i / 4);
    EXPECT_EQ(got >> 24, expected >> 24) << "pixel " << i;
    // Under alpha 0 the colour is left open, so RGB is compared for visible pixels only.
    if (expected >> 24) {
      EXPECT_EQ(got, expected) << "pixel " << i;
    }
  }
}

TEST(ImageCodecTest, JpegDecodesToItsColours) {
  Bitmap picture(16, 16, 0xFFFF0000u);
  for (int y = 8; y < 16; ++y)
    for (int x = 0; x < 16; ++x) picture.SetPixel(x, y, 0xFF0000FFu);
  Bitmap decoded;
  ASSERT_TRUE(DecodeImage(MakeJpeg(picture), decoded));
  ASSERT_EQ(decoded.Width(), 16);
  ASSERT_EQ(decoded.Height(), 16);
  // JPEG is lossy even at quality 100, so channels may differ by up to 24. The casts to int keep
  // the subtraction from wrapping below zero. The two sampled pixels lie well away from the colour
  // border at row 8, where blending is strongest.
  auto near = [](uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 24) return false;
    return true;
  };
  EXPECT_TRUE(near(decoded.Pixel(3, 2), 0xFFFF0000u)) << std::hex << decoded.Pixel(3, 2);
  EXPECT_TRUE(near(decoded.Pixel(12, 13), 0xFF0000FFu)) << std::hex << decoded.Pixel(12, 13);
}

TEST(ImageCodecTest, AnythingElseIsRefusedAndLeavesTheOutputAlone) {
  const ByteBlock png = EncodePng(Gradient(20, 20));
  const ByteBlock bmp = EncodeBmp24(Gradient(20, 20));
  ByteBlock hugeBmp = EncodeBmp24(Bitmap(1, 1));
  // Width and height are little-endian at offsets 18 and 22: bytes 28 23 read as 0x2328 = 9000.
  // The file still holds the data of a single pixel.
  hugeBmp[18] = 0x28, hugeBmp[19] = 0x23, hugeBmp[22] = 0x28, hugeBmp[23] = 0x23;  // 9000 x 9000
  // The truncated files begin with a valid signature, so recognising the format is not enough to
  // accept them. A PNG's closing chunk takes 12 bytes: length, type and checksum, four each.
  const std::array<ByteBlock, 10> refused = {
      ByteBlock{},
      Bytes("hello, world"),
      Bytes("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>"),
      ByteBlock(png.begin(), png.begin() + png.size() / 2),
      ByteBlock(png.begin(), png.begin() + 8),
      ByteBlock(png.begin(), png.end() - 12),  // no closing chunk
      ByteBlock(bmp.begin(), bmp.begin() + 30),
      Bytes("\xFF\xD8\xFF\xE0 not a jpeg at all"),
      Bytes("GIF89a"),
      hugeBmp,
  };
  for (size_t i = 0; i < refused.size(); ++i) {
    // Filled with a known colour and size, so a decoder that resizes or clears its output before
    // it fails is noticed.
    Bitmap out(2, 2, 0xFF123456u);
    EXPECT_FALSE(DecodeImage(refused[i], out)) << "case " << i;
    EXPECT_EQ(out, Bitmap(2, 2, 0xFF123456u)) << "case " << i;
  }
}

}  // namespace

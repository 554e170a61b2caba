#include <gtest/gtest.h>
#include <cmath>
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/hostapp/PackedBytes.h"

namespace hostapp::test {
namespace {

// Vertical bars over most of the height and a few rows of their own at the bottom, as a barcode
// picture with its digit row has them.
Bitmap BarsWithCaption(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool bar = y < height - 4 ? (x / 3) % 2 == 0 : (x * 7 + y * 13) % 5 == 0;
      if (bar) picture.SetPixel(x, y, 0xFF000000u);
    }
  return picture;
}

// A QR code's modules, six pixels each, with a round four-colour logo in the middle whose edge
// blends into them: every row through the logo is a row of its own.
Bitmap ModulesWithLogo(int side) {
  Bitmap picture(side, side);
  const double centre = side / 2.0, radius = side / 8.0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const bool dark = ((x / 6) * 7 + (y / 6) * 3) % 5 < 2;
      const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
      const uint32_t quarter =
          x < centre ? (y < centre ? 0xFFEA4335u : 0xFF34A853u) : (y < centre ? 0xFF4285F4u : 0xFFFBBC05u);
      uint32_t pixel = dark ? 0xFF000000u : 0xFFFFFFFFu;
      if (distance < radius - 1)
        pixel = quarter;
      else if (distance < radius)
        pixel = 0xFF000000u | static_cast<uint32_t>((radius - distance) * 255) << 8 | (pixel & 0xFFu);
      picture.SetPixel(x, y, pixel);
    }
  return picture;
}

// Runs of 70 pixels in three colours taking turns: longer than one token takes, each colour
// coming back after another two.
Bitmap LongRunsOfThree(int width, int height) {
  constexpr uint32_t colours[] = {0xFF102030u, 0xFFFFFFFFu, 0xFF000000u};
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, colours[(x / 70 + y / 2) % 3]);
  return picture;
}

// No pixel like the one before it.
Bitmap Noise(int width, int height) {
  Bitmap picture(width, height);
  uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 1103515245u + 12345u;
      picture.SetPixel(x, y, 0xFF000000u | (state >> 8));
    }
  return picture;
}

void PutLe(ByteBlock& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A BMP of `bitCount` bits a pixel (BITMAPINFOHEADER, BI_RGB) whose stored rows, padding
// included, are `rows`, each repeated `repeat` times.
ByteBlock BmpOfRows(int32_t width, uint16_t bitCount, const std::vector<ByteBlock>& rows, int repeat) {
  const uint32_t rowLength = (static_cast<uint32_t>(width) * bitCount + 31) / 32 * 4;
  const auto height = static_cast<uint32_t>(rows.size() * repeat);
  ByteBlock bmp{'B', 'M'};
  PutLe(bmp, 54 + rowLength * height, 4);
  PutLe(bmp, 0, 4);
  PutLe(bmp, 54, 4);
  for (const uint32_t v : {40u, static_cast<uint32_t>(width), height}) PutLe(bmp, v, 4);
  PutLe(bmp, 1, 2);
  PutLe(bmp, bitCount, 2);
  for (const uint32_t v : {0u, rowLength * height, 0u, 0u, 0u, 0u}) PutLe(bmp, v, 4);
  for (const ByteBlock& row : rows)
    for (int i = 0; i < repeat; ++i) bmp.insert(bmp.end(), row.begin(), row.end());
  return bmp;
}

// Rows of `length` bytes in pixels of `unit` bytes, each pixel's bytes different, the pixels
// changing every `period` pixels.
std::vector<ByteBlock> RowsOf(size_t length, size_t unit, size_t period, int count) {
  std::vector<ByteBlock> rows;
  for (int r = 0; r < count; ++r) {
    ByteBlock row(length);
    for (size_t i = 0; i < length; ++i) row[i] = static_cast<uint8_t>((i / unit / period) * 37 + r * 11 + i % unit * 5);
    rows.push_back(row);
  }
  return rows;
}

ByteBlock WithHeight(ByteBlock bmp, int32_t height) {
  for (int i = 0; i < 4; ++i) bmp[22 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (8 * i));
  return bmp;
}

ByteBlock WithTail(ByteBlock bytes) {
  bytes.insert(bytes.end(), {1, 2, 3});
  return bytes;
}

struct CaseBytes {
  const char* name;
  ByteBlock bytes;
};

struct PackCase {
  const char* name;
  ByteBlock bytes;
  bool smaller;  // kept in fewer bytes than it has
};

std::vector<PackCase> Cases() {
  const ByteBlock bars = EncodeBmp24(BarsWithCaption(203, 120));
  const ByteBlock trailing = WithTail(bars);
  ByteBlock cut(bars.begin(), bars.end() - 10);
  ByteBlock png = EncodePng(BarsWithCaption(40, 30));
  ByteBlock dirtyPadding = EncodeBmp24(LongRunsOfThree(5, 12));
  for (size_t row = 0; row < 12; ++row) dirtyPadding[54 + row * 16 + 15] = static_cast<uint8_t>(0xA0 + row);
  return {
      {"bottom-up bars", bars, true},
      {"top-down bars", WithHeight(bars, -120), true},
      {"bytes after the last row", trailing, true},
      {"every row alike", EncodeBmp24(Bitmap(90, 40, 0xFF3366CCu)), true},
      {"a round logo over modules, each of its rows its own", EncodeBmp24(ModulesWithLogo(198)), true},
      {"long runs, three colours taking turns", EncodeBmp24(LongRunsOfThree(300, 20)), true},
      {"no pixel like the last", EncodeBmp24(Noise(70, 6)), false},
      {"rows cut short", cut, false},
      {"odd width, padded rows", EncodeBmp24(BarsWithCaption(7, 9)), false},
      {"padding of one byte, not zero", dirtyPadding, false},
      {"padding of two bytes", EncodeBmp24(ModulesWithLogo(38)), false},
      {"32-bit pixels", BmpOfRows(50, 32, RowsOf(200, 4, 6, 3), 8), true},
      {"16-bit pixels, padded rows", BmpOfRows(51, 16, RowsOf(104, 2, 5, 3), 4), false},
      {"8-bit pixels", BmpOfRows(203, 8, RowsOf(204, 1, 9, 3), 8), true},
      {"1-bit pixels", BmpOfRows(77, 1, RowsOf(12, 1, 2, 5), 3), false},
      {"a PNG", png, false},
      {"a header only", ByteBlock(bars.begin(), bars.begin() + 54), false},
      {"nothing", {}, false},
  };
}

TEST(PackedBytesTest, GivesBackEveryByteAndKeepsRepeatedRowsOnce) {
  for (const PackCase& c : Cases()) {
    const PackedBytes packed = PackedBytes::Pack(c.bytes);
    EXPECT_EQ(packed.Unpack(), c.bytes) << c.name;
    EXPECT_TRUE(packed == c.bytes) << c.name;
    EXPECT_EQ(packed.Size(), c.bytes.size()) << c.name;
    if (c.smaller) {
      EXPECT_LT(packed.StoredSize() * 10, c.bytes.size()) << c.name;
    }
  }
}

TEST(PackedBytesTest, TellsDifferentBytesApart) {
  const ByteBlock bars = EncodeBmp24(BarsWithCaption(203, 120));
  ByteBlock other = bars;
  other[other.size() / 2] ^= 0xFF;
  EXPECT_FALSE(PackedBytes::Pack(bars) == other);
  EXPECT_FALSE(PackedBytes::Pack(bars) == ByteBlock(bars.begin(), bars.end() - 1));
}

// Two packed forms are equal exactly when their bytes are: the host finds a picture it already
// holds by comparing packed forms.
TEST(PackedBytesTest, PackedFormsAreEqualExactlyWhenTheirBytesAre) {
  const ByteBlock bars = EncodeBmp24(BarsWithCaption(203, 120));
  ByteBlock onePixel = bars;
  onePixel[onePixel.size() / 2] ^= 0x01;
  // Rows A A B and A B B: the same header and the same distinct rows, in runs of other lengths.
  const Bitmap rows = BarsWithCaption(40, 6);
  Bitmap aab(40, 3), abb(40, 3);
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 3; ++y) {
      aab.SetPixel(x, y, rows.Pixel(x, y < 2 ? 0 : 5));
      abb.SetPixel(x, y, rows.Pixel(x, y < 1 ? 0 : 5));
    }
  const std::vector<CaseBytes> cases = {{"one pixel", onePixel},
                                        {"bytes after the rows", WithTail(bars)},
                                        {"a PNG", EncodePng(BarsWithCaption(40, 30))}};
  const PackedBytes packed = PackedBytes::Pack(bars);
  EXPECT_TRUE(PackedBytes::Pack(ByteBlock(bars)) == packed);
  EXPECT_EQ(PackedBytes::Pack(ByteBlock(bars)).Hash(), packed.Hash());
  for (const CaseBytes& c : cases) {
    EXPECT_FALSE(PackedBytes::Pack(c.bytes) == packed) << c.name;
    EXPECT_TRUE(PackedBytes::Pack(c.bytes) == PackedBytes::Pack(c.bytes)) << c.name;
  }
  EXPECT_FALSE(PackedBytes::Pack(EncodeBmp24(aab)) == PackedBytes::Pack(EncodeBmp24(abb)));
}

}  // namespace
}  // namespace hostapp::test

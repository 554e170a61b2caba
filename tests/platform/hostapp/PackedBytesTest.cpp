#include <gtest/gtest.h>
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
  return {
      {"bottom-up bars", bars, true},
      {"top-down bars", WithHeight(bars, -120), true},
      {"bytes after the last row", trailing, true},
      {"rows cut short", cut, false},
      {"odd width, padded rows", EncodeBmp24(BarsWithCaption(7, 9)), false},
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

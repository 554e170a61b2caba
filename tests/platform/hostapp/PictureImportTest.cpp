// Pictures the host imports as bitmap shapes: whole files of each kind are taken; a picture whose
// header declares too many pixels, one cut short and one damaged are refused, quickly and with
// little memory, each with a description that says which.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gmock/gmock.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include "platform/framework/imaging/Bitmap.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/base/TextCodec.h"
#include "tests/platform/hostapp/HostTestSupport.h"
#include "tests/support/PeakMemory.h"

namespace hostapp::test {
namespace {

using ::testing::HasSubstr;

// A picture whose every pixel differs from its neighbours, so its data does not shrink to nothing.
Bitmap Noise(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y, 0xFF000000u | ((x * 7919u + y * 104729u) * 2654435761u >> 8));
  // The value depends on the position alone, so every call gives the same picture; the cases that
  // call a maker twice, once for the bytes and once for their size, rely on that. The shift by 8
  // clears the top byte, which leaves the alpha at 0xFF.
  return picture;
}

ByteBlock BaselineJpeg() {
  const Bitmap picture = Noise(120, 80);
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      // Rows are found by the rowstride, since a pixbuf may pad them beyond the 360 bytes that 120
      // pixels of three bytes take.
      guint8* p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * 3;
      const uint32_t argb = picture.Row(y)[x];
      // Each assignment keeps the low byte only: 0xFF336699 is stored as 0x33, 0x66, 0x99.
      p[0] = argb >> 16, p[1] = argb >> 8, p[2] = argb;
    }
  gchar* buffer = nullptr;
  gsize size = 0;
  gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, nullptr);
  ByteBlock jpeg(buffer, buffer + size);
  g_free(buffer);
  g_object_unref(pixbuf);
  return jpeg;
}

ByteBlock ProgressiveJpeg() {
  std::ifstream file(TAVRIK_SOURCE_DIR "/resources/data/support.jpg", std::ios::binary);
  // A file that does not open gives an empty block here, and the failure shows only at the import.
  return ByteBlock(std::istreambuf_iterator<char>(file), {});
}

ByteBlock Png() { return EncodePng(Noise(300, 300)); }
ByteBlock Bmp() { return EncodeBmp24(Noise(60, 40)); }

ByteBlock Cut(ByteBlock bytes, size_t size) {
  // The size must not exceed the block's own, or resize would add zeros instead of cutting.
  bytes.resize(size);
  return bytes;
}

ByteBlock WithTail(ByteBlock bytes, std::string_view tail) {
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit with the lowest bit first. The register
// starts as all ones and is inverted at the end, so no input gives 0.
uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = ~0u;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

void PutBe32(ByteBlock& bytes, size_t at, uint32_t value) {
  // Highest byte first, as PNG stores numbers: 20000 is 0x4E20 and becomes 00 00 4E 20. The four
  // bytes must already exist.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A one-pixel PNG whose header (IHDR, with its CRC made right) declares 20000 x 20000 pixels.
ByteBlock HugePng() {
  ByteBlock png = EncodePng(Bitmap(1, 1, 0xFF336699u));
  // The 8-byte signature, the chunk's length and its type put the header data at 16; its 13 bytes
  // end at 29, where the CRC stands.
  constexpr size_t HeaderData = 16, HeaderCrc = 29;
  PutBe32(png, HeaderData, 20000);
  PutBe32(png, HeaderData + 4, 20000);
  // Has to follow both size changes. The CRC covers the type and the data, 4 + 13 = 17 bytes from
  // offset 12; with a stale one the header would be damaged as well as huge.
  PutBe32(png, HeaderCrc, Crc32(&png[HeaderData - 4], 17));
  return png;
}

// The pixel data changed in the middle: the data chunk's CRC no longer holds.
ByteBlock DamagedPng() {
  ByteBlock png = Png();
  // XOR with a non-zero value changes each of the 16 bytes and keeps the file's length, so the
  // picture is damaged but not cut short.
  for (size_t i = png.size() / 2; i < png.size() / 2 + 16; ++i) png[i] ^= 0x5A;
  return png;
}

struct PictureCase {
  const char* name;
  // Called when the case runs, so the global table builds no pictures at start-up.
  std::function<ByteBlock()> bytes;
  const char* refusal;  // a part of the description; null when the picture is imported
};

// JpegWithoutItsEnd loses just the two bytes of the end marker, the smallest cut here, while
// JpegWithBytesAfterItsEnd shows that extra bytes are no reason to refuse.
const PictureCase PictureCases[] = {
    {"WholePng", Png, nullptr},
    {"WholeBaselineJpeg", BaselineJpeg, nullptr},
    {"WholeProgressiveJpeg", ProgressiveJpeg, nullptr},
    {"JpegWithBytesAfterItsEnd", [] { return WithTail(ProgressiveJpeg(), "trailing bytes"); }, nullptr},
    {"WholeBmp", Bmp, nullptr},
    {"HugePng", HugePng, "is 20000 x 20000 pixels; a picture of more than 100000000 pixels cannot be imported."},
    {"PngCutAfter300Bytes", [] { return Cut(Png(), 300); }, "is cut short: it ends before the picture it holds."},
    {"BaselineJpegCutInHalf", [] { return Cut(BaselineJpeg(), BaselineJpeg().size() / 2); }, "is cut short"},
    {"ProgressiveJpegCutInHalf", [] { return Cut(ProgressiveJpeg(), ProgressiveJpeg().size() / 2); }, "is cut short"},
    {"JpegWithoutItsEnd", [] { return Cut(BaselineJpeg(), BaselineJpeg().size() - 2); }, "is cut short"},
    {"BmpCutInHalf", [] { return Cut(Bmp(), Bmp().size() / 2); }, "is cut short"},
    {"DamagedPng", DamagedPng, "is damaged: "},
};

class PictureImportTest : public HostFixture, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureImportTest, TakesWholePicturesAndRefusesTheRestWithTheirReason) {
  const PictureCase& c = GetParam();
  TempFolder folder;
  const ByteBlock bytes = c.bytes();
  // The temporary stream closes at the end of this statement, so the whole file is written before
  // the import opens it. The name's ending is the same for every kind of picture.
  std::ofstream(folder.Path("p.pic"), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
  const PeakMemory memory;
  const auto start = std::chrono::steady_clock::now();

  ComPtr<IVGLayer> layer = Layer();
  ComPtr<IVGImportFilter> import;
  const HRESULT result = layer->ImportFile(Bstr(folder.Text("p.pic")), VgFilterAuto, nullptr, import.GetAddressOf());

  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // 20000 x 20000 pixels at four bytes each would take 1600 MB, so decoding the huge picture
  // before refusing it would break this limit.
  EXPECT_LT(PeakMemory::Megabytes(), 400.0);
  const auto& shapes = document->ActivePage()->ActiveLayer()->shapes;
  if (!c.refusal) {
    // ASSERT rather than EXPECT, because the lines below use the filter and the first shape.
    ASSERT_EQ(result, S_OK) << ToUtf8(TakeErrorDescription(layer.Get(), IID_IVGLayer));
    ASSERT_EQ(import->Finish(), S_OK);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->kind, ShapeKind::Bitmap);
    return;
  }
  EXPECT_EQ(result, E_FAIL);
  EXPECT_FALSE(import);
  EXPECT_TRUE(shapes.empty());
  const std::string description = ToUtf8(TakeErrorDescription(layer.Get(), IID_IVGLayer));
  // The quote and space after the name tie the reason to the file: the message reads p.pic" is cut
  // short.
  EXPECT_THAT(description, HasSubstr("p.pic\" "));
  EXPECT_THAT(description, HasSubstr(c.refusal));
}

// The case names become test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Pictures, PictureImportTest, ::testing::ValuesIn(PictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hostapp::test

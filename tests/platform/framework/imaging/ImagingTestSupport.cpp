/*
 * Gives the imaging tests a BMP reader, a pixel counter and a position-dependent test picture. The
 * reader works from the raw bytes alone, which makes it an independent check on the encoder.
 */
#include "ImagingTestSupport.h"
#include <algorithm>

namespace {

// Goes from the last byte to the first, so CC BB AA becomes 0xAABBCC. The caller must make sure
// that at + bytes lies within the block.
uint32_t Little(const ByteBlock& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

}  // namespace

ParsedBmp ParseBmp(const ByteBlock& b) {
  ParsedBmp bmp;
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return bmp;
  bmp.fileSize = Little(b, 2, 4);
  bmp.reserved = Little(b, 6, 4);
  bmp.pixelOffset = Little(b, 10, 4);
  bmp.headerSize = Little(b, 14, 4);
  bmp.width = static_cast<int32_t>(Little(b, 18, 4));
  bmp.height = static_cast<int32_t>(Little(b, 22, 4));
  bmp.planes = static_cast<uint16_t>(Little(b, 26, 2));
  bmp.bitCount = static_cast<uint16_t>(Little(b, 28, 2));
  bmp.compression = Little(b, 30, 4);
  bmp.imageSize = Little(b, 34, 4);
  bmp.xPelsPerMeter = static_cast<int32_t>(Little(b, 38, 4));
  bmp.yPelsPerMeter = static_cast<int32_t>(Little(b, 42, 4));
  bmp.coloursUsed = Little(b, 46, 4);
  bmp.coloursImportant = Little(b, 50, 4);
  // Rounds a row up to a multiple of four: 37 pixels take 111 bytes, and (111 + 3) / 4 * 4 = 112.
  const size_t stride = (static_cast<size_t>(bmp.width) * 3 + 3) / 4 * 4;
  // The sign tests must come before the size test, since the stride means nothing for a negative
  // width. On this return the header fields stay filled in while `valid` is false.
  if (bmp.bitCount != 24 || bmp.width <= 0 || bmp.height <= 0 ||
      b.size() < bmp.pixelOffset + stride * bmp.height)
    return bmp;
  bmp.pixels = Bitmap(bmp.width, bmp.height);
  for (int y = 0; y < bmp.height; ++y) {
    // The file's first row is the bottom one, so y = 0 is read from the last.
    const size_t row = bmp.pixelOffset + stride * (bmp.height - 1 - y);
    for (int x = 0; x < bmp.width; ++x) bmp.pixels.SetPixel(x, y, 0xFF000000u | Little(b, row + 3 * x, 3));
  }
  bmp.valid = true;
  return bmp;
}

int CountNot(const Bitmap& picture, uint32_t argb, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, picture.Height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, picture.Width()); ++x)
      count += ((picture.Pixel(x, y) ^ argb) & 0x00FFFFFFu) != 0;
  return count;
}

// Products wrap at 256, so at x = 7 red is 259 & 0xFF = 3. As 37 and 53 are odd, red does not
// repeat within 256 columns nor green within 256 rows.
Bitmap Gradient(int width, int height, uint8_t alpha) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y, (uint32_t{alpha} << 24) | ((x * 37 & 0xFF) << 16) | ((y * 53 & 0xFF) << 8) |
                                 ((x + y) * 11 & 0xFF));
  return picture;
}

// fontconfig keeps its configuration and font caches for the life of the process and never frees
// them; the leak checker would report them at exit under every test that draws text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

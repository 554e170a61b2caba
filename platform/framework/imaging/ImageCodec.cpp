/*
 * Turns picture files into 32-bit ARGB bitmaps and back. Decoding picks a gdk-pixbuf loader from
 * the leading bytes, lets PixbufReader parse the file, then repacks the resulting bytes into
 * pixels. PNG encoding goes the other way through a temporary pixbuf, while BMP files are built by
 * hand. The three BMP encoders are layered: the bitmap one supplies rows to the one that reuses
 * repeated rows, which supplies a row writer to the one that lays out headers and pixel array.
 * Failure shows as false or as an empty block.
 */
#include "platform/framework/imaging/ImageCodec.h"
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include "platform/framework/imaging/PixbufReader.h"

namespace {

// The formats read, told by their leading bytes, and the gdk-pixbuf loader of each. Only these
// loaders are used, so no other format (vector or otherwise) is ever parsed.
struct Signature {
  std::string_view magic;
  const char* loader;
};
// No signature is a prefix of another, so the order of the entries does not affect the match.
constexpr std::array<Signature, 5> Signatures{{
    {std::string_view("\x89PNG\r\n\x1a\n", 8), "png"},
    {std::string_view("\xFF\xD8\xFF", 3), "jpeg"},
    {std::string_view("GIF87a", 6), "gif"},
    {std::string_view("GIF89a", 6), "gif"},
    {std::string_view("BM", 2), "bmp"},
}};

// The size test comes before memcmp, so empty or very short input matches nothing and gives null.
const char* LoaderFor(const ByteBlock& bytes) {
  for (const Signature& s : Signatures)
    if (bytes.size() >= s.magic.size() && std::memcmp(bytes.data(), s.magic.data(), s.magic.size()) == 0)
      return s.loader;
  return nullptr;
}

// Needs 8-bit samples, which DecodeImage checks first. With alpha, the bytes 12 34 56 80 (hex)
// become 0x80123456; without it the top byte is FF.
Bitmap FromPixbuf(const GdkPixbuf* pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
  Bitmap picture(width, height, 0);
  for (int y = 0; y < picture.Height(); ++y) {
    // Rows are found by stride, not width * channels, because a pixbuf may pad them.
    const guint8* p = pixels + static_cast<size_t>(y) * stride;
    uint32_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x, p += channels)
      row[x] = (alpha ? uint32_t{p[3]} << 24 : 0xFF000000u) | (uint32_t{p[0]} << 16) |
               (uint32_t{p[1]} << 8) | p[2];
  }
  return picture;
}

void PutLittle(ByteBlock& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

bool DecodeImage(const ByteBlock& bytes, Bitmap& out) {
  const char* type = LoaderFor(bytes);
  if (!type) return false;
  const PixbufReader reader(bytes, type, MaxDecodedPixels);
  const GdkPixbuf* pixbuf = reader.Pixbuf();
  const bool ok = pixbuf && gdk_pixbuf_get_bits_per_sample(pixbuf) == 8;
  // The pixels are copied here, while the reader still holds the loader that owns the pixbuf.
  if (ok) out = FromPixbuf(pixbuf);
  return ok;
}

bool IsPictureFormat(const ByteBlock& bytes) { return LoaderFor(bytes) != nullptr; }

ByteBlock EncodePng(const Bitmap& picture) {
  if (picture.IsEmpty()) return {};
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, picture.Width(), picture.Height());
  if (!pixbuf) return {};
  guint8* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < picture.Height(); ++y) {
    guint8* p = pixels + static_cast<size_t>(y) * stride;
    for (const uint32_t argb : std::span(picture.Row(y), static_cast<size_t>(picture.Width()))) {
      *p++ = static_cast<guint8>(argb >> 16);
      *p++ = static_cast<guint8>(argb >> 8);
      *p++ = static_cast<guint8>(argb);
      *p++ = static_cast<guint8>(argb >> 24);
    }
  }
  gchar* buffer = nullptr;
  gsize size = 0;
  ByteBlock png;
  if (gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", nullptr, nullptr))
    png.assign(reinterpret_cast<uint8_t*>(buffer), reinterpret_cast<uint8_t*>(buffer) + size);
  g_free(buffer);
  g_object_unref(pixbuf);
  return png;
}

ByteBlock EncodeBmp24(int width, int height, const BmpRowWriter& writeRow) {
  if (width <= 0 || height <= 0) return {};
  constexpr uint32_t FileHeaderSize = 14, InfoHeaderSize = 40;
  // Three bytes per pixel rounded up to a multiple of four: width 5 gives 15 + 3 = 18, masked to
  // 16.
  const uint64_t rowBytes = (static_cast<uint64_t>(width) * 3 + 3) & ~uint64_t{3};
  const uint64_t fullSize = uint64_t{rowBytes} * static_cast<uint32_t>(height);
  // The file records its size in 32 bits.
  if (fullSize > UINT32_MAX - FileHeaderSize - InfoHeaderSize) return {};
  const auto imageSize = static_cast<uint32_t>(fullSize);
  ByteBlock bmp;
  bmp.reserve(FileHeaderSize + InfoHeaderSize + imageSize);
  bmp.push_back('B');
  bmp.push_back('M');
  // For a 2 x 2 picture the rows take 8 bytes each, so this is 14 + 40 + 16 = 70.
  PutLittle(bmp, FileHeaderSize + InfoHeaderSize + imageSize, 4);
  PutLittle(bmp, 0, 4);  // reserved
  PutLittle(bmp, FileHeaderSize + InfoHeaderSize, 4);
  PutLittle(bmp, InfoHeaderSize, 4);
  PutLittle(bmp, static_cast<uint32_t>(width), 4);
  PutLittle(bmp, static_cast<uint32_t>(height), 4);  // positive: bottom-up rows
  PutLittle(bmp, 1, 2);                               // planes
  PutLittle(bmp, 24, 2);                              // bits per pixel
  PutLittle(bmp, 0, 4);                               // BI_RGB
  PutLittle(bmp, imageSize, 4);
  PutLittle(bmp, 0, 4);  // horizontal resolution: unspecified
  PutLittle(bmp, 0, 4);  // vertical resolution: unspecified
  PutLittle(bmp, 0, 4);  // colours used
  PutLittle(bmp, 0, 4);  // important colours
  const size_t pixelStart = bmp.size();
  // Zero filling settles the padding, since row writers put only width * 3 bytes. The pointer is
  // taken afterwards because a resize may move the storage.
  bmp.resize(pixelStart + imageSize, 0);
  uint8_t* out = bmp.data() + pixelStart;
  // The file position moves forward while y counts down; the row-reusing overload relies on this
  // order to find the row below at out - rowBytes.
  for (int y = height - 1; y >= 0; --y, out += rowBytes) writeRow(y, out);
  return bmp;
}

// A barcode's bars repeat one row down the whole bar height, a QR code's modules over their
// height: such a row is copied from what the one below it (written just before) was written as.
ByteBlock EncodeBmp24(int width, int height, const BmpRowSource& rowOf, const BmpPixelWriter& writePixels) {
  // Must equal the row size computed by the overload called below, or the copy would start at the
  // wrong place.
  const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  const uint32_t* previous = nullptr;
  return EncodeBmp24(width, height, [&](int y, uint8_t* out) {
    const uint32_t* row = rowOf(y);
    // The first row has no predecessor, and the bytes before it are the header, hence the null
    // test. The earlier row must still be intact here: a rowOf that refilled one buffer would make
    // every row compare equal to itself.
    if (previous && std::memcmp(previous, row, static_cast<size_t>(width) * sizeof(uint32_t)) == 0)
      std::memcpy(out, out - rowBytes, rowBytes);
    else
      writePixels(row, out);
    previous = row;
  });
}

ByteBlock EncodeBmp24(const Bitmap& picture) {
  const int width = picture.Width();
  return EncodeBmp24(
      width, picture.Height(), [&picture](int y) { return picture.Row(y); },
      [width](const uint32_t* row, uint8_t* out) {
        // The low byte is blue, so 0x80123456 is written as 56 34 12.
        for (const uint32_t argb : std::span(row, static_cast<size_t>(width))) {  // B, G, R
          *out++ = static_cast<uint8_t>(argb);
          *out++ = static_cast<uint8_t>(argb >> 8);
          *out++ = static_cast<uint8_t>(argb >> 16);
        }
      });
}

/*
 * Gives the QR tests picture readers, temporary files and access to outside programs. BMP and PNG
 * bytes are decoded here directly into a Bitmap, without the imaging codec, and a header that a
 * reader does not support gives an empty Bitmap. The scanners and qrencode run as commands, and
 * their printed text or output file becomes the result.
 */
#include "QrTestSupport.h"
#include <zlib.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

namespace qrtest {
namespace {

uint32_t Le(const ByteBlock& b, size_t at, int bytes) {
  uint32_t v = 0;
  // Walks from the highest byte down, so the bytes 7E 00 00 00 give 126.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

uint32_t Be32(const ByteBlock& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  // Ties go to a, then to b, an order that PNG fixes. With a = 10, b = 20 and c = 15 the distances
  // are 5, 5 and 0, so c is taken.
  return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// Undoes the PNG row filters in place (ISO/IEC 15948, clause 9), 4 bytes per pixel.
bool Unfilter(ByteBlock& raw, int width, int height) {
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // Each row is one filter byte followed by stride bytes of pixels.
    uint8_t* row = raw.data() + y * (stride + 1);
    const uint8_t* up = y ? row - (stride + 1) + 1 : nullptr;
    const int filter = row[0];
    for (size_t i = 0; i < stride; ++i) {
      // Neighbours outside the picture count as 0. Those inside are already restored, because rows
      // run downwards and bytes to the right.
      const int a = i >= 4 ? row[1 + i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
      const std::array<int, 5> predictor{0, a, b, (a + b) / 2, Paeth(a, b, c)};
      // Must come before the lookup, as predictor has entries for filters 0 to 4 only.
      if (filter > 4) return false;
      // The sum wraps at 256: 200 + 100 is stored as 44.
      row[1 + i] = static_cast<uint8_t>(row[1 + i] + predictor[filter]);
    }
  }
  return true;
}

std::string Run(const std::string& command) {
  std::string out;
  // A command that cannot start or prints nothing gives an empty string; its exit status is not
  // passed on.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    pclose(pipe);
  }
  return out;
}

}  // namespace

Bitmap ReadBmp24(const ByteBlock& b) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Le(b, 28, 2) != 24 || Le(b, 30, 4) != 0) return {};
  const int width = static_cast<int>(Le(b, 18, 4));
  const int rawHeight = static_cast<int>(Le(b, 22, 4));
  const int height = rawHeight < 0 ? -rawHeight : rawHeight;
  // Rows are padded to a multiple of 4 bytes: 31 pixels take 93 bytes, stored as 96.
  const size_t offset = Le(b, 10, 4), stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  if (width <= 0 || height <= 0 || offset + stride * height > b.size()) return {};
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    // A negative height means that the top row is stored first, a positive one that the bottom row
    // is.
    const size_t row = offset + stride * (rawHeight < 0 ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &b[row + 3 * x];
      picture.SetPixel(x, y, 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0]);
    }
  }
  return picture;
}

Bitmap ReadPngRgba(const ByteBlock& b) {
  if (b.size() < 33 || Be32(b, 12) != 0x49484452u || b[24] != 8 || b[25] != 6 || b[28] != 0) return {};
  const int width = static_cast<int>(Be32(b, 16)), height = static_cast<int>(Be32(b, 20));
  ByteBlock packed;
  // After the 8-byte signature, each chunk has a length, a type and a checksum of 4 bytes each
  // beside its data. Image data may be split over several chunks but forms one zlib stream, so it
  // is joined before unpacking.
  for (size_t at = 8; at + 12 <= b.size();) {
    const uint32_t length = Be32(b, at);
    if (Be32(b, at + 4) == 0x49444154u && at + 12 + length <= b.size())
      packed.insert(packed.end(), b.begin() + at + 8, b.begin() + at + 8 + length);
    at += 12 + length;
  }
  ByteBlock raw((static_cast<size_t>(width) * 4 + 1) * height);
  uLongf size = raw.size();
  if (uncompress(raw.data(), &size, packed.data(), packed.size()) != Z_OK || size != raw.size()) return {};
  if (!Unfilter(raw, width, height)) return {};
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &raw[y * (static_cast<size_t>(width) * 4 + 1) + 1 + 4 * x];
      picture.SetPixel(x, y, (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
    }
  return picture;
}

ByteBlock ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return ByteBlock(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const ByteBlock& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TempFolder::TempFolder() {
  std::random_device seed;
  // A random name keeps tests that run at the same time out of each other's folders.
  path_ = std::filesystem::temp_directory_path() / ("tavrik-qr-" + std::to_string(seed()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The overload with an error code reports a failed deletion without throwing, which a destructor
  // must not do.
  std::filesystem::remove_all(path_, ignored);
}

Bitmap ReferenceQrPicture(const std::string& utf8, const std::filesystem::path& work) {
  const auto input = work / "reference.txt", output = work / "reference.png";
  WriteFile(input, ByteBlock(utf8.begin(), utf8.end()));
  // Reading the text from a file keeps it out of the command line. PNG32 is requested because
  // ReadPngRgba takes only 8-bit RGBA.
  Run("qrencode -l H -s 6 -m 0 -t PNG32 -r '" + input.string() + "' -o '" + output.string() + "'");
  return ReadPngRgba(ReadFile(output));
}

std::string ScanWithZbar(const std::filesystem::path& picture) {
  std::string text = Run("zbarimg --raw -q '" + picture.string() + "' 2>/dev/null");
  // zbarimg ends its output with a newline that is not part of the text.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string ScanWithZxing(const std::filesystem::path& picture) {
  return Run("ZXingReader -bytes -format QRCode '" + picture.string() + "' 2>/dev/null");
}

}  // namespace qrtest

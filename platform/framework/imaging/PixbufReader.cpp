#include "platform/framework/imaging/PixbufReader.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

uint32_t ReadBe32(const ByteBlock& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

uint32_t ReadLe16(const ByteBlock& b, size_t at) { return b[at] | (uint32_t{b[at + 1]} << 8); }

uint32_t ReadLe32(const ByteBlock& b, size_t at) { return ReadLe16(b, at) | (ReadLe16(b, at + 2) << 16); }

bool IsWholePng(const ByteBlock& bytes) {
  constexpr size_t SignatureSize = 8, ChunkOverhead = 12;
  size_t at = SignatureSize;
  while (bytes.size() >= at + ChunkOverhead) {
    const uint64_t length = ReadBe32(bytes, at);
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
    if (length > bytes.size() - at - ChunkOverhead) return false;
    at += ChunkOverhead + length;
  }
  return false;
}

// Markers that stand alone, without a length: the restart markers RST0 to RST7 and TEM.
bool IsStandaloneMarker(uint8_t marker) { return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01; }

// Where the entropy-coded data after a scan header ends: at the first marker other than a restart
// marker (inside the data an FF is followed by a stuffed 00).
size_t EndOfEntropyData(const ByteBlock& b, size_t at) {
  for (; at + 1 < b.size(); ++at)
    if (b[at] == 0xFF && b[at + 1] != 0x00 && !IsStandaloneMarker(b[at + 1])) return at;
  return b.size();
}

bool IsWholeJpeg(const ByteBlock& b) {
  constexpr uint8_t Eoi = 0xD9, Sos = 0xDA;
  size_t at = 2;  // after SOI
  while (at + 2 <= b.size()) {
    if (b[at] != 0xFF) return false;
    const uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // a fill byte before a marker
      ++at;
      continue;
    }
    if (marker == Eoi) return true;
    if (IsStandaloneMarker(marker)) {
      at += 2;
      continue;
    }
    if (at + 4 > b.size()) return false;
    at += 2 + ((size_t{b[at + 2]} << 8) | b[at + 3]);
    if (marker == Sos) at = EndOfEntropyData(b, at);
  }
  return false;
}

// A BMP's pixel array: rows of width x bits padded to four bytes when they are stored plain
// (BI_RGB, BI_BITFIELDS, BI_ALPHABITFIELDS), else the image size its info header states.
bool IsWholeBmp(const ByteBlock& b) {
  constexpr size_t CoreHeaderEnd = 26, InfoHeaderEnd = 38, CoreHeaderSize = 12;
  if (b.size() < CoreHeaderEnd) return false;
  const uint64_t offset = ReadLe32(b, 10);
  uint64_t width = 0, height = 0, bits = 0, compression = 0, imageSize = 0;
  if (ReadLe32(b, 14) == CoreHeaderSize) {
    width = ReadLe16(b, 18);
    height = ReadLe16(b, 20);
    bits = ReadLe16(b, 24);
  } else {
    if (b.size() < InfoHeaderEnd) return false;
    // A negative height stores the rows top-down.
    width = std::llabs(static_cast<int32_t>(ReadLe32(b, 18)));
    height = std::llabs(static_cast<int32_t>(ReadLe32(b, 22)));
    bits = ReadLe16(b, 28);
    compression = ReadLe32(b, 30);
    imageSize = ReadLe32(b, 34);
  }
  if (offset > b.size()) return false;
  const uint64_t available = b.size() - offset;
  if (compression != 0 && compression != 3 && compression != 6) return imageSize <= available;
  const uint64_t rowBytes = (width * bits + 31) / 32 * 4;
  return height == 0 || rowBytes <= available / height;
}

}  // namespace

PixbufReader::PixbufReader(const ByteBlock& bytes, const char* loaderType, long long maxPixels)
    : maxPixels_(maxPixels) {
  if (!IsWhole(bytes, loaderType)) {
    outcome_ = Outcome::Truncated;
    return;
  }
  Load(bytes, loaderType);
}

PixbufReader::~PixbufReader() {
  if (loader_) g_object_unref(loader_);
}

GdkPixbuf* PixbufReader::Pixbuf() const {
  return outcome_ == Outcome::Read ? gdk_pixbuf_loader_get_pixbuf(loader_) : nullptr;
}

bool PixbufReader::IsWhole(const ByteBlock& bytes, const char* loaderType) {
  if (std::strcmp(loaderType, "png") == 0) return IsWholePng(bytes);
  if (std::strcmp(loaderType, "jpeg") == 0) return IsWholeJpeg(bytes);
  if (std::strcmp(loaderType, "bmp") == 0) return IsWholeBmp(bytes);
  return true;
}

void PixbufReader::OnSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer target) {
  auto& reader = *static_cast<PixbufReader*>(target);
  reader.width_ = width;
  reader.height_ = height;
  if (static_cast<long long>(width) * height <= reader.maxPixels_) return;
  reader.outcome_ = Outcome::TooLarge;
  // A size of zero makes every loader stop with an error instead of allocating the picture.
  gdk_pixbuf_loader_set_size(loader, 0, 0);
}

void PixbufReader::Load(const ByteBlock& bytes, const char* loaderType) {
  loader_ = gdk_pixbuf_loader_new_with_type(loaderType, nullptr);
  if (!loader_) return;
  g_signal_connect(loader_, "size-prepared", G_CALLBACK(OnSizePrepared), this);
  GError* error = nullptr;
  bool ok = gdk_pixbuf_loader_write(loader_, bytes.data(), bytes.size(), &error);
  // Closing is due whatever the write gave; its own error matters only when the write had none.
  ok = gdk_pixbuf_loader_close(loader_, ok ? &error : nullptr) && ok;
  if (error) message_ = error->message;
  g_clear_error(&error);
  if (outcome_ == Outcome::TooLarge) return;
  outcome_ = ok && gdk_pixbuf_loader_get_pixbuf(loader_) ? Outcome::Read : Outcome::Damaged;
}

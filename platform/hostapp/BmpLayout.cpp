/*
 * Reads the headers of a BMP file held in memory and works out where its pixel rows lie. Find has
 * to succeed before Row is used, because Row applies the offsets without checking them again.
 */
#include "platform/hostapp/BmpLayout.h"
#include <limits>

namespace hostapp {
namespace {

constexpr size_t FileHeaderSize = 14, InfoHeaderSize = 40;
constexpr uint32_t BiRgb = 0, BiBitfields = 3;

uint32_t ReadLe16(const ByteBlock& b, size_t at) { return b[at] | (uint32_t{b[at + 1]} << 8); }
uint32_t ReadLe32(const ByteBlock& b, size_t at) { return ReadLe16(b, at) | (ReadLe16(b, at + 2) << 16); }

}  // namespace

bool BmpLayout::Find(const ByteBlock& b, BmpLayout& layout) {
  if (b.size() < FileHeaderSize + InfoHeaderSize || b[0] != 'B' || b[1] != 'M') return false;
  // Filled in apart, so `layout` stays untouched when the file is refused.
  BmpLayout found;
  found.headerSize = ReadLe32(b, 14);
  found.width = static_cast<int32_t>(ReadLe32(b, 18));
  const auto height = static_cast<int32_t>(ReadLe32(b, 22));
  found.bitCount = ReadLe16(b, 28);
  found.compression = ReadLe32(b, 30);
  found.coloursUsed = ReadLe32(b, 46);
  if (found.headerSize < InfoHeaderSize || found.width <= 0 || height == 0 ||
      height == std::numeric_limits<int32_t>::min() || found.bitCount == 0 || found.bitCount > 32 ||
      (found.compression != BiRgb && found.compression != BiBitfields))
    return false;
  found.topDown = height < 0;
  found.firstRow = ReadLe32(b, 10);
  // Rounds a row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 gives 3
  // words, so 12 bytes.
  found.rowLength = (static_cast<uint64_t>(found.width) * found.bitCount + 31) / 32 * 4;
  found.rowCount = static_cast<size_t>(height < 0 ? -static_cast<int64_t>(height) : height);
  // Dividing the bytes that remain avoids the overflow that multiplying row count by row length
  // could bring. The length is at least 4, as width and bit count are positive by now.
  if (found.firstRow > b.size() || found.rowCount > (b.size() - found.firstRow) / found.rowLength) return false;
  layout = found;
  return true;
}

bool BmpLayout::IsPlain24() const {
  // A reader that meets rows announced inside the headers reads them right after the headers
  // instead; such a file is not plain.
  return headerSize == InfoHeaderSize && bitCount == 24 && compression == BiRgb && coloursUsed == 0 &&
         firstRow >= FileHeaderSize + InfoHeaderSize;
}

// `y` must be below rowCount. In a bottom-up file of 10 rows, picture row 0 is stored row 9.
const uint8_t* BmpLayout::Row(const ByteBlock& bytes, size_t y) const {
  return bytes.data() + firstRow + (topDown ? y : rowCount - 1 - y) * rowLength;
}

}  // namespace hostapp

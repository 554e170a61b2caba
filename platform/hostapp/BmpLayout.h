#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/base/BasicTypes.h"

namespace hostapp {

// Where an uncompressed BMP file (BITMAPINFOHEADER or a later header; BI_RGB or BI_BITFIELDS)
// keeps its pixel rows.
struct BmpLayout {
  size_t firstRow = 0;   // offset of the first stored row
  size_t rowLength = 0;  // bytes a stored row, padded to four
  size_t rowCount = 0;
  int32_t width = 0;
  bool topDown = false;  // a negative height stores the rows from the top
  uint32_t headerSize = 0;
  uint32_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t coloursUsed = 0;

  // False for anything else, a BMP whose rows do not fit its file included.
  static bool Find(const ByteBlock& bytes, BmpLayout& layout);

  // A 24-bit BI_RGB picture with a 40-byte header, no colour table and its rows where the file
  // header says: the kind of file the plug-in writes, which every BMP reader takes as it stands,
  // so its size is its header's and its pixels are its rows'.
  bool IsPlain24() const;
  // The stored row of picture row `y` (0 at the top).
  const uint8_t* Row(const ByteBlock& bytes, size_t y) const;
};

}  // namespace hostapp

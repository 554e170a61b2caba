#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// The modules of one QR code symbol (ISO/IEC 18004), row by row from the top: what the bitmap code
// paints and the vector code builds from host shapes. Both take it from EncodeQrModules, so they
// always show the same symbol for the same text.
class QrModuleMatrix {
public:
  QrModuleMatrix() = default;
  QrModuleMatrix(int width, std::vector<uint8_t> dark) : width_(width), dark_(std::move(dark)) {}

  // Modules per side (21 for version 1, 4 more per version); 0 when nothing was encoded.
  int Width() const { return width_; }
  bool IsEmpty() const { return width_ <= 0; }
  int Version() const { return IsEmpty() ? 0 : (width_ - 17) / 4; }
  // Row 0 is the top row, column 0 the left column.
  bool IsDark(int row, int column) const { return dark_[static_cast<size_t>(row) * width_ + column] != 0; }

  friend bool operator==(const QrModuleMatrix&, const QrModuleMatrix&) = default;

private:
  int width_ = 0;
  std::vector<uint8_t> dark_;
};

// Encodes the text's UTF-8 bytes at error-correction level H with the 8-bit mode as the hint
// (runs of digits and upper-case letters still get their shorter segments), case-sensitive.
// smallestVersion 0 lets the encoder choose; a larger version is taken when the data do not fit.
// An empty text, too much data for version 40 or a version outside 0 ... 40 give an empty matrix.
QrModuleMatrix EncodeQrModules(std::u16string_view text, int smallestVersion);

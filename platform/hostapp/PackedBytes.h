#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "platform/base/BasicTypes.h"

namespace hostapp {

// A file's bytes kept in a smaller, lossless form. A document holds every picture it imported
// for its whole life, and the pictures a run imports are mostly uncompressed 24-bit BMPs whose
// rows repeat (a barcode's bars are one row over the whole bar height, a QR module row is drawn
// several pixels high) and whose rows are long runs of one colour: such a file keeps each run of
// equal rows once, and each row it keeps as its runs of equal pixels. Anything else, and a BMP
// whose pixels do not run, is kept as it came, already compressed or too small to matter.
//
// Packing is a function of the bytes alone, and unpacking gives them back, so two packed forms
// are equal exactly when their bytes are.
class PackedBytes {
public:
  PackedBytes() = default;
  static PackedBytes Pack(const ByteBlock& bytes);

  ByteBlock Unpack() const;
  size_t Size() const { return size_; }       // the bytes' own length
  size_t StoredSize() const;                  // the memory held for them
  bool operator==(const ByteBlock& bytes) const;
  bool operator==(const PackedBytes& other) const = default;
  // Equal for equal packed forms; different ones may share it.
  size_t Hash() const;

private:
  static bool PackRows(const ByteBlock& bytes, PackedBytes& packed);
  bool UnpackRows(ByteBlock& out) const;

  ByteBlock stored_;               // the bytes as they came, or the headers, the coded rows and the tail
  std::vector<uint32_t> repeats_;  // how many times each coded row stands in a row; empty when
                                   // stored_ is the bytes as they came
  size_t head_ = 0;                // bytes before the first row (the BMP headers)
  size_t rowLength_ = 0;
  size_t unit_ = 0;                // bytes a pixel, or 1 for pixels of less than a byte
  size_t tail_ = 0;                // bytes after the last row
  size_t size_ = 0;
};

}  // namespace hostapp

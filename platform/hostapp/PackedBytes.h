#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "platform/base/BasicTypes.h"

namespace hostapp {

// A file's bytes kept in a smaller, lossless form. A document holds every picture it imported
// for its whole life, and the pictures a run imports are mostly uncompressed 24-bit BMPs whose
// rows repeat (a barcode's bars are one row over the whole bar height, a QR module row is drawn
// several pixels high): such a file keeps each run of equal rows once and deflates what is left.
// Anything else is kept as it came, already compressed or too small to matter.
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
  struct RowRun {
    uint32_t firstRow;  // index of the run's row among the distinct rows kept
    uint32_t count;
    bool operator==(const RowRun&) const = default;
  };

  static bool PackRows(const ByteBlock& bytes, PackedBytes& packed);

  ByteBlock stored_;             // the bytes as they came, or the deflated distinct rows
  std::vector<RowRun> runs_;     // empty when stored_ is the bytes as they came
  size_t head_ = 0;              // bytes before the first row (the BMP headers), kept in stored_
  size_t rowLength_ = 0;
  size_t tail_ = 0;              // bytes after the last row
  size_t distinct_ = 0;          // length of head + distinct rows + tail before deflating
  size_t size_ = 0;
};

}  // namespace hostapp

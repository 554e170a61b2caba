#include "platform/hostapp/PackedBytes.h"
#include <zlib.h>
#include <cstring>
#include <limits>

namespace hostapp {
namespace {

uint32_t ReadLe32(const ByteBlock& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The pixel rows of an uncompressed BMP (BITMAPINFOHEADER or later): where they start, how long
// one is and how many there are. False for anything else, a BMP whose rows do not fit its file
// included.
bool FindBmpRows(const ByteBlock& b, size_t& first, size_t& length, size_t& count) {
  constexpr uint32_t BiRgb = 0, BiBitfields = 3;
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || ReadLe32(b, 14) < 40) return false;
  const auto width = static_cast<int32_t>(ReadLe32(b, 18));
  const auto height = static_cast<int32_t>(ReadLe32(b, 22));
  const uint32_t bitCount = b[28] | (b[29] << 8);
  const uint32_t compression = ReadLe32(b, 30);
  if (width <= 0 || height == 0 || height == std::numeric_limits<int32_t>::min() || bitCount == 0 ||
      bitCount > 32 || (compression != BiRgb && compression != BiBitfields))
    return false;
  first = ReadLe32(b, 10);
  length = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
  count = static_cast<size_t>(height < 0 ? -static_cast<int64_t>(height) : height);
  return first <= b.size() && count <= (b.size() - first) / length;
}

ByteBlock Deflate(const ByteBlock& in) {
  uLongf size = compressBound(in.size());
  ByteBlock out(size);
  // Level 1: the rows left are few, and the run pays for this with every picture it imports.
  if (compress2(out.data(), &size, in.data(), in.size(), 1) != Z_OK) return {};
  out.resize(size);
  return out;
}

}  // namespace

PackedBytes PackedBytes::Pack(const ByteBlock& bytes) {
  PackedBytes packed;
  packed.size_ = bytes.size();
  if (!PackRows(bytes, packed)) {
    packed.runs_.clear();
    packed.stored_ = bytes;
  }
  return packed;
}

bool PackedBytes::PackRows(const ByteBlock& bytes, PackedBytes& packed) {
  size_t first = 0, length = 0, count = 0;
  if (!FindBmpRows(bytes, first, length, count) || count == 0) return false;
  ByteBlock distinct(bytes.begin(), bytes.begin() + first);
  const uint8_t* previous = nullptr;
  for (size_t row = 0; row < count; ++row) {
    const uint8_t* at = bytes.data() + first + row * length;
    if (previous && std::memcmp(previous, at, length) == 0) {
      ++packed.runs_.back().count;
      continue;
    }
    packed.runs_.push_back({static_cast<uint32_t>((distinct.size() - first) / length), 1});
    distinct.insert(distinct.end(), at, at + length);
    previous = at;
  }
  const size_t end = first + count * length;
  distinct.insert(distinct.end(), bytes.begin() + end, bytes.end());
  packed.head_ = first;
  packed.rowLength_ = length;
  packed.tail_ = bytes.size() - end;
  packed.distinct_ = distinct.size();
  packed.stored_ = Deflate(distinct);
  return !packed.stored_.empty();
}

ByteBlock PackedBytes::Unpack() const {
  if (runs_.empty()) return stored_;
  ByteBlock distinct(distinct_);
  uLongf size = distinct_;
  if (uncompress(distinct.data(), &size, stored_.data(), stored_.size()) != Z_OK || size != distinct_)
    return {};
  ByteBlock out;
  out.reserve(size_);
  out.insert(out.end(), distinct.begin(), distinct.begin() + head_);
  for (const RowRun& run : runs_) {
    const auto row = distinct.begin() + head_ + run.firstRow * rowLength_;
    for (uint32_t i = 0; i < run.count; ++i) out.insert(out.end(), row, row + rowLength_);
  }
  out.insert(out.end(), distinct.end() - tail_, distinct.end());
  return out;
}

size_t PackedBytes::StoredSize() const {
  return stored_.size() + runs_.size() * sizeof(RowRun);
}

bool PackedBytes::operator==(const ByteBlock& bytes) const {
  return bytes.size() == size_ && Unpack() == bytes;
}

}  // namespace hostapp

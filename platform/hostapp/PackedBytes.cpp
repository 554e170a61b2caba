#include "platform/hostapp/PackedBytes.h"
#include <zlib.h>
#include <cstring>
#include <functional>
#include <string_view>
#include "platform/hostapp/BmpLayout.h"

namespace hostapp {
namespace {

// Level 1: the rows left are few, and the run pays for this with every picture it imports. A
// 16 KB window finds the same repeats in rows of a few kilobytes as zlib's default 32 KB; setting
// up the default's larger state (about 260 KB instead of 100 KB) took two thirds of the time a
// work picture's packing took.
constexpr int DeflateLevel = 1, WindowBits = 14, MemoryLevel = 6;

ByteBlock Deflate(const ByteBlock& in) {
  z_stream stream{};
  if (deflateInit2(&stream, DeflateLevel, Z_DEFLATED, WindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  ByteBlock out(deflateBound(&stream, in.size()));
  stream.next_in = const_cast<Bytef*>(in.data());
  stream.avail_in = static_cast<uInt>(in.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
  out.resize(done ? stream.total_out : 0);
  deflateEnd(&stream);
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
  BmpLayout layout;
  if (!BmpLayout::Find(bytes, layout)) return false;
  const size_t first = layout.firstRow, length = layout.rowLength, count = layout.rowCount;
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
  // The document keeps this for its whole life: no room to spare beyond the bytes.
  packed.stored_.shrink_to_fit();
  packed.runs_.shrink_to_fit();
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
  return stored_.capacity() + runs_.capacity() * sizeof(RowRun);
}

bool PackedBytes::operator==(const ByteBlock& bytes) const {
  return bytes.size() == size_ && Unpack() == bytes;
}

size_t PackedBytes::Hash() const {
  const auto text = [](const void* data, size_t size) {
    return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size));
  };
  return text(stored_.data(), stored_.size()) ^ (text(runs_.data(), runs_.size() * sizeof(RowRun)) * 31) ^ size_;
}

}  // namespace hostapp

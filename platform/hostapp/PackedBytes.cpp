#include "platform/hostapp/PackedBytes.h"
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include "platform/hostapp/BmpLayout.h"

namespace hostapp {
namespace {

// A kept row is a sequence of tokens, each a byte whose top two bits say what it stands for and
// whose low six bits give the pixels it covers, less one (1 to 64):
//   Literal   that many pixels follow as they are;
//   NewRun    one pixel follows, repeated that many times;
//   LastRun   the last run's pixel repeated;
//   OtherRun  the pixel of the run before it repeated (the two then swap places).
// A barcode's bars and spaces and a QR code's dark and light modules alternate between two
// colours, so most of their runs take one byte. A deflate of the same rows made them a little
// smaller, but took as long as the rest of the host's import, for a work picture imported with
// every record.
enum class Token : uint8_t { Literal = 0, NewRun = 1, LastRun = 2, OtherRun = 3 };
constexpr int TokenShift = 6;
constexpr size_t MaxCount = size_t{1} << TokenShift;

uint8_t TokenByte(Token token, size_t count) {
  return static_cast<uint8_t>(static_cast<unsigned>(token) << TokenShift | (count - 1));
}

// A pixel's bytes as one value, the first byte lowest. Put together from single bytes: a copy of
// three bytes into a word goes through memory, and the run's next load waits for it.
template <size_t Unit>
uint32_t Load(const uint8_t* at) {
  uint32_t value = 0;
  for (size_t i = 0; i < Unit; ++i) value |= uint32_t{at[i]} << (8 * i);
  return value;
}

template <size_t Unit>
void Store(uint32_t value, uint8_t* at) {
  for (size_t i = 0; i < Unit; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The pixels of the latest two runs, carried from row to row.
struct RecentRuns {
  uint32_t last = 0;
  uint32_t other = 0;

  bool Holds(uint32_t value) const { return value == last || value == other; }
};

template <size_t Unit>
uint8_t* EncodeRun(const uint8_t* pixel, size_t count, RecentRuns& recent, uint8_t* out) {
  const uint32_t value = Load<Unit>(pixel);
  for (; count > 0; count -= std::min(count, MaxCount)) {
    const Token token = value == recent.last ? Token::LastRun : value == recent.other ? Token::OtherRun : Token::NewRun;
    *out++ = TokenByte(token, std::min(count, MaxCount));
    if (token == Token::NewRun) {
      out = std::copy_n(pixel, Unit, out);
      recent = {value, recent.last};
    } else if (token == Token::OtherRun) {
      std::swap(recent.last, recent.other);
    }
  }
  return out;
}

// The first of eight bytes loaded into a word that differs between two such words.
size_t FirstDifferentByte(uint64_t a, uint64_t b) {
  const uint64_t differ = a ^ b;
  return static_cast<size_t>(std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                       : std::countl_zero(differ)) / 8;
}

// Pixel p + 1 equals pixel p exactly when each of its bytes equals the byte Unit places before
// it, so a run ends at the first byte that differs from that one: looked for eight bytes at a time.
template <size_t Unit>
size_t RunEnd(const uint8_t* row, size_t start, size_t units) {
  size_t at = (start + 1) * Unit;
  const size_t end = units * Unit;
  for (; at + sizeof(uint64_t) <= end; at += sizeof(uint64_t)) {
    uint64_t here = 0, before = 0;
    std::memcpy(&here, row + at, sizeof here);
    std::memcpy(&before, row + at - Unit, sizeof before);
    if (here != before) return (at + FirstDifferentByte(here, before)) / Unit;
  }
  while (at < end && row[at] == row[at - Unit]) ++at;
  return at / Unit;
}

// Pixels that start no run, and are not a recent run's, are kept as they are, up to 64 at a time.
template <size_t Unit>
size_t LiteralEnd(const uint8_t* row, size_t start, size_t units, const RecentRuns& recent) {
  size_t end = start + 1;
  for (; end < units && end - start < MaxCount; ++end) {
    const uint32_t value = Load<Unit>(row + end * Unit);
    if (recent.Holds(value) || (end + 1 < units && Load<Unit>(row + (end + 1) * Unit) == value)) break;
  }
  return end;
}

// Writes at most units * (Unit + 1) bytes.
template <size_t Unit>
uint8_t* EncodeRow(const uint8_t* row, size_t units, RecentRuns& recent, uint8_t* out) {
  for (size_t at = 0; at < units;) {
    const size_t end = RunEnd<Unit>(row, at, units);
    if (end - at > 1 || recent.Holds(Load<Unit>(row + at * Unit))) {
      out = EncodeRun<Unit>(row + at * Unit, end - at, recent, out);
      at = end;
      continue;
    }
    const size_t literalEnd = LiteralEnd<Unit>(row, at, units, recent);
    *out++ = TokenByte(Token::Literal, literalEnd - at);
    out = std::copy_n(row + at * Unit, (literalEnd - at) * Unit, out);
    at = literalEnd;
  }
  return out;
}

// False when the tokens do not make up the row from what is left of the input.
template <size_t Unit>
bool DecodeRow(const uint8_t*& in, const uint8_t* end, size_t units, RecentRuns& recent, uint8_t* out) {
  for (size_t done = 0; done < units;) {
    if (in == end) return false;
    const auto token = static_cast<Token>(*in >> TokenShift);
    const size_t count = (*in++ & (MaxCount - 1)) + 1;
    const size_t follows = token == Token::Literal ? count * Unit : token == Token::NewRun ? Unit : 0;
    if (count > units - done || static_cast<size_t>(end - in) < follows) return false;
    uint8_t* at = out + done * Unit;
    done += count;
    if (token == Token::Literal) {
      std::copy_n(in, follows, at);
      in += follows;
      continue;
    }
    if (token == Token::NewRun) {
      recent = {Load<Unit>(in), recent.last};
      in += Unit;
    } else if (token == Token::OtherRun) {
      std::swap(recent.last, recent.other);
    }
    for (size_t i = 0; i < count; ++i) Store<Unit>(recent.last, at + i * Unit);
  }
  return true;
}

struct RowCoder {
  uint8_t* (*encode)(const uint8_t* row, size_t units, RecentRuns& recent, uint8_t* out);
  bool (*decode)(const uint8_t*& in, const uint8_t* end, size_t units, RecentRuns& recent, uint8_t* out);
};
// By the bytes a pixel takes, from 1 to 4.
constexpr std::array<RowCoder, 4> RowCoders = {{
    {EncodeRow<1>, DecodeRow<1>},
    {EncodeRow<2>, DecodeRow<2>},
    {EncodeRow<3>, DecodeRow<3>},
    {EncodeRow<4>, DecodeRow<4>},
}};

size_t PixelUnit(uint32_t bitCount) { return bitCount % 8 == 0 ? bitCount / 8 : 1; }

}  // namespace

PackedBytes PackedBytes::Pack(const ByteBlock& bytes) {
  PackedBytes packed;
  packed.size_ = bytes.size();
  if (!PackRows(bytes, packed)) {
    packed.repeats_.clear();
    packed.stored_ = bytes;
  }
  return packed;
}

// The rows are coded into a buffer no longer than the bytes; a picture whose coded rows would
// not fit is kept as it came.
bool PackedBytes::PackRows(const ByteBlock& bytes, PackedBytes& packed) {
  BmpLayout layout;
  if (!BmpLayout::Find(bytes, layout)) return false;
  const size_t first = layout.firstRow, length = layout.rowLength, unit = PixelUnit(layout.bitCount);
  const size_t units = length / unit, rowEnd = first + layout.rowCount * length;
  const RowCoder& coder = RowCoders[unit - 1];
  const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(bytes.size());
  const uint8_t* const limit = buffer.get() + rowEnd;
  uint8_t* out = std::copy_n(bytes.data(), first, buffer.get());
  RecentRuns recent;
  for (const uint8_t *row = bytes.data() + first, *previous = nullptr; row < bytes.data() + rowEnd;
       previous = row, row += length) {
    if (previous && std::memcmp(previous, row, length) == 0) {
      ++packed.repeats_.back();
      continue;
    }
    if (static_cast<size_t>(limit - out) < units * (unit + 1) + length % unit) return false;
    packed.repeats_.push_back(1);
    out = coder.encode(row, units, recent, out);
    out = std::copy(row + units * unit, row + length, out);
  }
  out = std::copy(bytes.begin() + rowEnd, bytes.end(), out);
  packed.stored_.assign(buffer.get(), out);
  // The document keeps this for its whole life: no room to spare beyond the bytes.
  packed.repeats_.shrink_to_fit();
  packed.head_ = first;
  packed.rowLength_ = length;
  packed.unit_ = unit;
  packed.tail_ = bytes.size() - rowEnd;
  return true;
}

ByteBlock PackedBytes::Unpack() const {
  if (repeats_.empty()) return stored_;
  ByteBlock out;
  if (!UnpackRows(out)) return {};
  return out;
}

bool PackedBytes::UnpackRows(ByteBlock& out) const {
  out.resize(size_);
  std::copy_n(stored_.data(), head_, out.data());
  const uint8_t* in = stored_.data() + head_;
  const uint8_t* const end = stored_.data() + stored_.size() - tail_;
  const RowCoder& coder = RowCoders[unit_ - 1];
  const size_t units = rowLength_ / unit_, rest = rowLength_ % unit_;
  RecentRuns recent;
  uint8_t* row = out.data() + head_;
  for (const uint32_t repeat : repeats_) {
    if (!coder.decode(in, end, units, recent, row) || static_cast<size_t>(end - in) < rest) return false;
    std::copy_n(in, rest, row + units * unit_);
    in += rest;
    for (uint32_t i = 1; i < repeat; ++i) std::memcpy(row + i * rowLength_, row, rowLength_);
    row += size_t{repeat} * rowLength_;
  }
  std::copy_n(end, tail_, row);
  return in == end;
}

size_t PackedBytes::StoredSize() const {
  return stored_.capacity() + repeats_.capacity() * sizeof(uint32_t);
}

bool PackedBytes::operator==(const ByteBlock& bytes) const {
  return bytes.size() == size_ && Unpack() == bytes;
}

size_t PackedBytes::Hash() const {
  const auto text = [](const void* data, size_t size) {
    return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size));
  };
  return text(stored_.data(), stored_.size()) ^ (text(repeats_.data(), repeats_.size() * sizeof(uint32_t)) * 31) ^
         size_;
}

}  // namespace hostapp

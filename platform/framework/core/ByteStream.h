#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/base/BasicTypes.h"

// A stream over a byte block, used by the objects' load and save operations. It keeps a failure
// code: once it is non-zero the stream is left alone and every transfer is refused.
class ByteStream {
public:
  static constexpr int32_t ShortTransfer = -3;

  ByteStream() = default;
  explicit ByteStream(ByteBlock& data) : data_(&data) {}

  bool HasData() const { return data_ != nullptr; }
  bool Failed() const { return failure_ != 0; }
  int32_t Failure() const { return failure_; }
  void SetFailure(int32_t code) { if (!failure_) failure_ = code; }
  // Load and save do nothing on a stream without data or one that has failed.
  bool Usable() const { return HasData() && !Failed(); }

  size_t Position() const { return position_; }
  void Rewind() { position_ = 0; }
  // Bytes left to read.
  size_t Remaining() const { return data_ && data_->size() > position_ ? data_->size() - position_ : 0; }
  // Limits how many bytes may still be written (a full device); unlimited by default.
  void SetWriteLimit(size_t bytes) { writeLimit_ = bytes; }

  // Whole transfers only: a short one sets ShortTransfer and moves nothing.
  bool Write(const void* bytes, size_t count);
  bool Read(void* bytes, size_t count);

  bool WriteU32(uint32_t value) { return Write(&value, sizeof value); }
  bool ReadU32(uint32_t& value) { return Read(&value, sizeof value); }

private:
  ByteBlock* data_ = nullptr;
  size_t position_ = 0;
  size_t writeLimit_ = SIZE_MAX;
  int32_t failure_ = 0;
};

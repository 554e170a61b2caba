/*
 * Copies whole blocks to and from a byte block at one shared position, refusing a transfer before
 * anything moves.
 */
#include "platform/framework/core/ByteStream.h"
#include <cstring>

bool ByteStream::Write(const void* bytes, size_t count) {
  if (!Usable()) return false;
  if (count > writeLimit_) {
    SetFailure(ShortTransfer);
    return false;
  }
  // SIZE_MAX stands for no limit and is not counted down.
  writeLimit_ = writeLimit_ == SIZE_MAX ? SIZE_MAX : writeLimit_ - count;
  // Grows the block only when the write passes its end; earlier bytes are overwritten in place.
  if (position_ + count > data_->size()) data_->resize(position_ + count);
  if (count) std::memcpy(data_->data() + position_, bytes, count);
  position_ += count;
  return true;
}

bool ByteStream::Read(void* bytes, size_t count) {
  if (!Usable()) return false;
  if (data_->size() - position_ < count) {
    SetFailure(ShortTransfer);
    return false;
  }
  if (count) std::memcpy(bytes, data_->data() + position_, count);
  position_ += count;
  return true;
}

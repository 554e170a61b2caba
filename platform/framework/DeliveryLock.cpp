/*
 * A re-entrant lock whose ownership lives in depth_ and holder_; mutex_ guards them only briefly,
 * so each successful TryLock or Lock needs its own Unlock.
 */
#include "platform/framework/DeliveryLock.h"

bool DeliveryLock::TryLock() {
  std::lock_guard guard(mutex_);
  const auto self = std::this_thread::get_id();
  if (depth_ != 0 && holder_ != self) return false;
  holder_ = self;
  ++depth_;
  return true;
}

void DeliveryLock::Lock() {
  std::unique_lock guard(mutex_);
  const auto self = std::this_thread::get_id();
  released_.wait(guard, [&] { return depth_ == 0 || holder_ == self; });
  holder_ = self;
  ++depth_;
}

void DeliveryLock::Unlock() {
  std::lock_guard guard(mutex_);
  if (depth_ == 0) return;
  // Waiters wake only at zero: from depth 2, one Unlock leaves 1.
  if (--depth_ == 0) {
    holder_ = std::thread::id();
    released_.notify_all();
  }
}

bool DeliveryLock::IsHeld() const {
  std::lock_guard guard(mutex_);
  return depth_ != 0;
}

int DeliveryLock::Depth() const {
  std::lock_guard guard(mutex_);
  return depth_;
}

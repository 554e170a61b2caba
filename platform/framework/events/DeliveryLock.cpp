/*
 * Counts levels per thread under one mutex; a thread at zero has no entry. While another thread
 * has one, TryLock refuses and Lock waits, but Join still adds its level.
 */
#include "platform/framework/events/DeliveryLock.h"
#include <algorithm>

bool DeliveryLock::HeldElsewhere(std::thread::id self) const {
  return std::any_of(levels_.begin(), levels_.end(), [&](const auto& l) { return l.first != self; });
}

void DeliveryLock::AddLevel(std::thread::id self) {
  for (auto& level : levels_)
    if (level.first == self) {
      ++level.second;
      return;
    }
  levels_.emplace_back(self, 1);
}

bool DeliveryLock::TryLock() {
  std::lock_guard guard(mutex_);
  const auto self = std::this_thread::get_id();
  if (HeldElsewhere(self)) return false;
  AddLevel(self);
  return true;
}

void DeliveryLock::Lock() {
  std::unique_lock guard(mutex_);
  const auto self = std::this_thread::get_id();
  // Waiting lets go of the mutex, so that the other threads can reach Unlock.
  released_.wait(guard, [&] { return !HeldElsewhere(self); });
  AddLevel(self);
}

void DeliveryLock::Join() {
  std::lock_guard guard(mutex_);
  AddLevel(std::this_thread::get_id());
}

void DeliveryLock::Unlock() {
  std::lock_guard guard(mutex_);
  const auto self = std::this_thread::get_id();
  const auto level = std::find_if(levels_.begin(), levels_.end(), [&](const auto& l) { return l.first == self; });
  if (level == levels_.end()) return;
  if (--level->second == 0) {
    levels_.erase(level);
    // Earlier levels wake nobody, since the entry that waiters test for still stands.
    released_.notify_all();
  }
}

bool DeliveryLock::IsHeld() const {
  std::lock_guard guard(mutex_);
  return !levels_.empty();
}

int DeliveryLock::Depth() const {
  std::lock_guard guard(mutex_);
  int depth = 0;
  // Two levels on one thread and one on another give 3.
  for (const auto& level : levels_) depth += level.second;
  return depth;
}

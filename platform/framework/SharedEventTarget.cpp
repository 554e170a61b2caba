#include "platform/framework/SharedEventTarget.h"
#include "platform/framework/Memory.h"

SharedEventTarget* SharedEventTarget::Create(ObjectBase* owner) {
  SharedEventTarget* target = new (std::nothrow) SharedEventTarget(owner);
  if (!target) ExitOnAllocationFailure();
  return target;
}

void SharedEventTarget::Release() {
  if (refCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void SharedEventTarget::DetachOwner() {
  deliveryLock_.Lock();
  {
    std::lock_guard guard(entryLock_);
    owner_ = nullptr;
  }
  deliveryLock_.Unlock();
}

ObjectBase* SharedEventTarget::Enter() {
  std::lock_guard guard(entryLock_);
  // Only the outermost delivery takes the delivery lock, and never waits for it: finding it held
  // while nothing is counted means the owner is being torn down on another thread.
  if (nesting_ == 0 && !deliveryLock_.TryLock()) return nullptr;
  ++nesting_;
  if (!owner_) {
    if (--nesting_ == 0) deliveryLock_.Unlock();
    return nullptr;
  }
  return owner_;
}

void SharedEventTarget::Leave() {
  std::lock_guard guard(entryLock_);
  if (--nesting_ == 0) deliveryLock_.Unlock();
}

ObjectBase* SharedEventTarget::Owner() const {
  std::lock_guard guard(entryLock_);
  return owner_;
}

int SharedEventTarget::NestingCount() const {
  std::lock_guard guard(entryLock_);
  return nesting_;
}

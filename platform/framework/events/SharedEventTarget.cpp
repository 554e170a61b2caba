#include "platform/framework/events/SharedEventTarget.h"
#include "platform/framework/core/Memory.h"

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
  // A delivery from another thread may have joined one of this thread's own between the lock and
  // the clearing; taking the lock once more waits for it to end.
  deliveryLock_.Lock();
  deliveryLock_.Unlock();
  deliveryLock_.Unlock();
}

ObjectBase* SharedEventTarget::Enter() {
  std::lock_guard guard(entryLock_);
  // Only the outermost delivery takes the delivery lock, and never waits for it: finding it held
  // while nothing is counted means the owner is being torn down on another thread.
  if (nesting_ == 0) {
    if (!deliveryLock_.TryLock()) return nullptr;
  } else {
    deliveryLock_.Join();
  }
  ++nesting_;
  if (!owner_) {
    --nesting_;
    deliveryLock_.Unlock();
    return nullptr;
  }
  return owner_;
}

void SharedEventTarget::Leave() {
  std::lock_guard guard(entryLock_);
  --nesting_;
  deliveryLock_.Unlock();
}

ObjectBase* SharedEventTarget::Owner() const {
  std::lock_guard guard(entryLock_);
  return owner_;
}

int SharedEventTarget::NestingCount() const {
  std::lock_guard guard(entryLock_);
  return nesting_;
}

#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include "platform/framework/events/DeliveryLock.h"

class ObjectBase;

// The reference-counted target of event bindings. It serves its owner's handlers until the owner's
// destructor cuts it off (DetachOwner); afterwards every delivery is dropped.
class SharedEventTarget {
public:
  // Reference count 1, nesting count 0, owner as given.
  static SharedEventTarget* Create(ObjectBase* owner);

  void AddRef() { refCount_.fetch_add(1, std::memory_order_relaxed); }
  void Release();
  int32_t RefCount() const { return refCount_.load(); }

  // The owner's destructor: waits for every delivery running on another thread (not for one on
  // its own thread), then clears the owner.
  void DetachOwner();
  // The delivery lock alone, for a teardown that holds it across steps of its own: while it is
  // held, a delivery that starts on another thread with none counted is dropped.
  void LockDelivery() { deliveryLock_.Lock(); }
  void UnlockDelivery() { deliveryLock_.Unlock(); }

  // Runs call(owner) by the delivery rules; a dropped delivery calls nothing and gives 0. A handler
  // that throws still ends its delivery.
  template <typename Call>
  int Deliver(Call&& call) {
    ObjectBase* owner = Enter();
    if (!owner) return 0;
    struct Ending {
      SharedEventTarget* target;
      ~Ending() { target->Leave(); }
    } ending{this};
    return call(owner);
  }

  ObjectBase* Owner() const;
  int NestingCount() const;
  bool DeliveryLockHeld() const { return deliveryLock_.IsHeld(); }

private:
  explicit SharedEventTarget(ObjectBase* owner) : owner_(owner) {}
  ~SharedEventTarget() = default;
  ObjectBase* Enter();  // null when the delivery is dropped (nothing left counted then)
  void Leave();

  std::atomic<int32_t> refCount_{1};
  int nesting_ = 0;
  mutable std::recursive_mutex entryLock_;
  DeliveryLock deliveryLock_;
  ObjectBase* owner_ = nullptr;
};

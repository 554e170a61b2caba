#pragma once
#include "platform/framework/events/SharedEventTarget.h"

// The event target an object serves its handlers through. The object makes it with itself as the
// owner and cuts it off first thing in its destructor, so that a delivery running on another thread
// ends before anything is torn down and every later one is dropped; the holder gives its reference
// back when it goes. Holders are not copied: a copy of the object makes its own target.
class OwnedEventTarget {
public:
  OwnedEventTarget() = default;
  OwnedEventTarget(const OwnedEventTarget&) {}
  OwnedEventTarget& operator=(const OwnedEventTarget&) { return *this; }
  ~OwnedEventTarget() {
    CutOff();
    if (target_) target_->Release();
  }

  void Make(ObjectBase* owner) {
    if (!target_) target_ = SharedEventTarget::Create(owner);
  }
  void CutOff() {
    if (target_ && !cut_) target_->DetachOwner();
    cut_ = true;
  }

  operator SharedEventTarget*() const { return target_; }
  SharedEventTarget* operator->() const { return target_; }
  SharedEventTarget* Get() const { return target_; }

private:
  SharedEventTarget* target_ = nullptr;
  bool cut_ = false;
};

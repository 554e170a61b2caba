#pragma once
#include <atomic>
#include <cstdint>
#include "platform/framework/events/SharedEventTarget.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
inline void SpinPause() { _mm_pause(); }
#else
inline void SpinPause() {}
#endif

class ObjectBase;

// One event's binding: a spin-lock word (1 = free), the handler, the target and a tag. The
// handler gets the target's owner, the sender, the tag and the event's own arguments.
// Bindings are not copied: a copy starts empty, as a fresh member would.
template <typename... Args>
class EventBinding {
public:
  using Handler = int (*)(ObjectBase* owner, ObjectBase* sender, int32_t tag, Args... args);

  EventBinding() = default;
  EventBinding(const EventBinding&) {}
  EventBinding& operator=(const EventBinding&) { return *this; }
  ~EventBinding() {
    if (target_) target_->Release();
  }

  // With a target: handler and target set (a reference taken on a new target). Without: emptied.
  void Bind(Handler handler, SharedEventTarget* target, int32_t tag) {
    SharedEventTarget* replaced = nullptr;
    Lock();
    tag_ = tag;
    if (target) {
      handler_ = handler;
      if (target != target_) {
        replaced = target_;
        target_ = target;
        target->AddRef();
      }
    } else {
      handler_ = nullptr;
      replaced = target_;
      target_ = nullptr;
    }
    Unlock();
    if (replaced) replaced->Release();
  }

  // Delivers to the handler; 0 when nothing is bound or the delivery is dropped.
  int Fire(ObjectBase* sender, Args... args) const {
    Lock();
    Handler handler = handler_;
    const int32_t tag = tag_;
    SharedEventTarget* target = target_;
    if (target) target->AddRef();
    Unlock();
    if (!target) return 0;
    struct Reference {
      SharedEventTarget* target;
      ~Reference() { target->Release(); }
    } reference{target};
    return target->Deliver([&](ObjectBase* owner) {
      return handler ? handler(owner, sender, tag, args...) : 0;
    });
  }

  bool IsBound() const { return Target() != nullptr; }
  SharedEventTarget* Target() const {
    Lock();
    SharedEventTarget* target = target_;
    Unlock();
    return target;
  }

private:
  void Lock() const {
    for (;;) {
      if (spin_.fetch_sub(1, std::memory_order_acquire) == 1) return;
      while (spin_.load(std::memory_order_relaxed) < 1) SpinPause();
    }
  }
  void Unlock() const { spin_.store(1, std::memory_order_release); }

  mutable std::atomic<int32_t> spin_{1};
  Handler handler_ = nullptr;
  SharedEventTarget* target_ = nullptr;
  int32_t tag_ = 0;
};

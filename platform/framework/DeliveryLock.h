#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

// A recursive lock that the last of several counted holders may give back from any thread: the
// outermost event delivery takes it, and the delivery that brings the nesting count to 0 leaves it,
// which need not be the same thread when deliveries from two threads overlap.
class DeliveryLock {
public:
  bool TryLock();
  void Lock();    // waits for a holder on another thread; recursive on the holding thread
  void Unlock();  // one level; the last level frees the lock and wakes waiters
  bool IsHeld() const;
  int Depth() const;

private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::thread::id holder_;
  int depth_ = 0;
};

#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// The lock of an event target's deliveries. The outermost delivery takes it without waiting;
// deliveries that start while others are counted join it, on any thread, without waiting; the
// owner's teardown takes it and so waits until no delivery runs on another thread. Levels are
// kept per thread, so a teardown never waits for its own thread and always for every other one,
// whichever delivery came first.
class DeliveryLock {
public:
  bool TryLock();  // fails while another thread holds a level
  void Lock();     // waits until no other thread holds a level; recursive on the holding thread
  void Join();     // one level for this thread, never waiting (a delivery among counted ones)
  void Unlock();   // gives back one of this thread's levels and wakes waiters at the last one
  bool IsHeld() const;
  int Depth() const;

private:
  bool HeldElsewhere(std::thread::id self) const;
  void AddLevel(std::thread::id self);

  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::vector<std::pair<std::thread::id, int>> levels_;
};

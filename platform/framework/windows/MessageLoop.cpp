/*
 * Keeps a queue of posted actions and timers for each thread that uses it and runs them on that
 * thread. Post finds the queue through a shared table, so other threads can reach it, while timers
 * are set, killed and run on the caller's own queue. Delays and modal loops go through
 * PumpMessages, which dispatches and then lets the input source act. Actions run with no queue
 * lock held, so they may post, set timers or start a nested modal loop.
 */
#include "platform/framework/windows/MessageLoop.h"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "platform/framework/windows/WindowRegistry.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Posted {
  WindowHandle target;
  MessageLoop::Action action;
};

struct Timer {
  uint32_t id;
  WindowHandle target;
  std::chrono::milliseconds interval;
  Clock::time_point due;
  MessageLoop::Action action;
};

struct ThreadQueue {
  std::mutex mutex;
  std::condition_variable posted;
  std::deque<Posted> messages;
  std::vector<Timer> timers;
};

std::mutex queuesMutex;
std::map<std::thread::id, std::shared_ptr<ThreadQueue>>& Queues() {
  // Allocated once and not deleted, so a thread that ends during process exit can still erase its
  // entry.
  static auto* queues = new std::map<std::thread::id, std::shared_ptr<ThreadQueue>>();
  return *queues;
}

std::shared_ptr<ThreadQueue> QueueOf(std::thread::id thread) {
  std::lock_guard lock(queuesMutex);
  auto& slot = Queues()[thread];
  if (!slot) slot = std::make_shared<ThreadQueue>();
  return slot;
}

// The calling thread's queue; it leaves the table when the thread ends.
struct OwnQueueHolder {
  std::thread::id thread = std::this_thread::get_id();
  std::shared_ptr<ThreadQueue> queue = QueueOf(thread);
  ~OwnQueueHolder() {
    std::lock_guard lock(queuesMutex);
    Queues().erase(thread);
  }
};

std::shared_ptr<ThreadQueue> OwnQueue() {
  thread_local OwnQueueHolder own;
  return own.queue;
}

thread_local std::vector<ModalFrame*> modalStack;
std::atomic<uint32_t> nextTimerId{1};
// Constant-initialised, so a source registered by another file's static initialiser is not
// overwritten later.
std::atomic<LoopInputSource*> inputSource{nullptr};

bool TargetGone(WindowHandle target) { return target != 0 && !IsWindow(target); }

// Blocks until `until` or until something is posted to the calling thread.
void WaitUntil(Clock::time_point until) {
  auto queue = OwnQueue();
  std::unique_lock lock(queue->mutex);
  // The predicate catches messages posted before the wait began and ignores spurious wake-ups; a
  // timer falling due does not end the wait.
  queue->posted.wait_until(lock, until, [&] { return !queue->messages.empty(); });
}

// A timed wait here ends some tens of microseconds late (timer slack and the wake-up). A delay
// sleeps until this much before its end and pumps through the rest, so it lasts what it was
// asked for instead of a tenth more, without spinning through the whole of it. It sleeps a
// millisecond at most at a time, for the timers and the scripted input to keep their pace.
constexpr auto WakeMargin = std::chrono::microseconds(150);
constexpr auto LongestSleep = std::chrono::milliseconds(1);

bool RunDueTimers(ThreadQueue& queue) {
  std::vector<Timer> due;
  {
    std::lock_guard lock(queue.mutex);
    const auto now = Clock::now();
    for (Timer& timer : queue.timers)
      if (timer.due <= now) {
        // Counted from now, not from the old due time, so missed periods are not caught up: a 10
        // ms timer served 35 ms late runs once, then again 10 ms on.
        timer.due = now + timer.interval;
        due.push_back(timer);
      }
  }
  for (Timer& timer : due)
    if (!TargetGone(timer.target)) timer.action();
  return !due.empty();
}

}  // namespace

void MessageLoop::Post(WindowHandle target, Action action) {
  std::thread::id thread = std::this_thread::get_id();
  if (target) {
    auto window = WindowRegistry::Instance().Find(target);
    if (!window) return;
    thread = window->thread;
  }
  auto queue = QueueOf(thread);
  {
    std::lock_guard lock(queue->mutex);
    queue->messages.push_back({target, std::move(action)});
  }
  queue->posted.notify_all();
}

uint32_t MessageLoop::SetTimer(WindowHandle target, uint32_t intervalMs, Action action) {
  auto queue = OwnQueue();
  std::lock_guard lock(queue->mutex);
  const uint32_t id = nextTimerId++;
  const auto interval = std::chrono::milliseconds(intervalMs);
  queue->timers.push_back({id, target, interval, Clock::now() + interval, std::move(action)});
  return id;
}

void MessageLoop::KillTimer(uint32_t timerId) {
  auto queue = OwnQueue();
  std::lock_guard lock(queue->mutex);
  // Searches the caller's queue alone, so a timer has to be killed on the thread that set it.
  std::erase_if(queue->timers, [&](const Timer& t) { return t.id == timerId; });
}

bool MessageLoop::DispatchPending() {
  auto queue = OwnQueue();
  std::deque<Posted> batch;
  {
    std::lock_guard lock(queue->mutex);
    // Takes what is queued now. Actions posted by these handlers land in the emptied queue and
    // wait for the next dispatch, so an action that reposts itself cannot hold the loop here.
    batch.swap(queue->messages);
  }
  for (Posted& message : batch)
    if (!TargetGone(message.target)) message.action();
  const bool timers = RunDueTimers(*queue);
  return !batch.empty() || timers;
}

void MessageLoop::SetInputSource(LoopInputSource* source) { inputSource = source; }

void MessageLoop::PumpMessages() {
  DispatchPending();
  if (LoopInputSource* source = inputSource) source->Step();
}

void MessageLoop::WaitForMessages(uint32_t ms) { WaitUntil(Clock::now() + std::chrono::milliseconds(ms)); }

void MessageLoop::DelayWithMessages(uint32_t ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    PumpMessages();
    const auto now = Clock::now();
    if (now >= deadline) return;
    // With 5 ms left it sleeps 1 ms, with 0.6 ms left it sleeps 0.45 ms, and within the last 0.15
    // ms it only yields between pumps.
    if (deadline - now > WakeMargin)
      WaitUntil(std::min(deadline - WakeMargin, now + LongestSleep));
    else
      std::this_thread::yield();
  }
}

void MessageLoop::RunModal(ModalFrame& frame, const std::function<bool()>& finished) {
  modalStack.push_back(&frame);
  // Removes the frame even when a handler throws, since the stack holds a bare pointer to the
  // caller's frame.
  struct Pop {
    ~Pop() { modalStack.pop_back(); }
  } pop;
  while (!frame.answered && !finished()) {
    PumpMessages();
    // Pumping may have answered the frame or closed the window, and the source must not then be
    // asked whether it gives up.
    if (frame.answered || finished()) break;
    LoopInputSource* source = inputSource;
    if (source && source->GivesUpWaiting(frame)) {
      frame.gaveUp = true;
      break;
    }
    WaitForMessages(1);
  }
}

ModalFrame* MessageLoop::InnermostModal() { return modalStack.empty() ? nullptr : modalStack.back(); }

size_t MessageLoop::PendingCount() {
  auto queue = OwnQueue();
  std::lock_guard lock(queue->mutex);
  return queue->messages.size();
}

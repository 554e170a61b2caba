/*
 * Keeps a mutex-guarded list of UI events in recording order and hands out copies, so a caller can
 * walk a result while other threads go on recording.
 */
#include "platform/framework/windows/UiRecorder.h"
#include <algorithm>

UiRecorder& UiRecorder::Instance() {
  // Created on first use and never deleted, so it can still be used while static objects are
  // destroyed at exit.
  static UiRecorder* recorder = new UiRecorder();
  return *recorder;
}

void UiRecorder::Record(UiEvent event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

std::vector<UiEvent> UiRecorder::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<UiEvent> UiRecorder::EventsOf(UiEvent::Kind kind) const {
  std::lock_guard lock(mutex_);
  std::vector<UiEvent> found;
  std::copy_if(events_.begin(), events_.end(), std::back_inserter(found),
               [&](const UiEvent& e) { return e.kind == kind; });
  return found;
}

size_t UiRecorder::Count(UiEvent::Kind kind) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(events_.begin(), events_.end(),
                                           [&](const UiEvent& e) { return e.kind == kind; }));
}

void UiRecorder::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

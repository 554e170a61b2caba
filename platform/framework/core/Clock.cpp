/*
 * Gives the local time from the system clock, or a fixed time guarded by a mutex.
 */
#include "platform/framework/core/Clock.h"
#include <ctime>
#include <mutex>

namespace {

std::mutex clockMutex;
std::optional<LocalTime> fixedTime;

}  // namespace

LocalTime LocalTimeNow() {
  {
    std::lock_guard<std::mutex> lock(clockMutex);
    if (fixedTime) return *fixedTime;
  }
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

void SetFixedLocalTime(std::optional<LocalTime> when) {
  std::lock_guard<std::mutex> lock(clockMutex);
  fixedTime = when;
}

#pragma once
#include <optional>

// The local date and time as the system gives it, broken down.
struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The local time now. A fixed time can be set (tests, reproducible runs); nullopt goes back to the
// system clock.
LocalTime LocalTimeNow();
void SetFixedLocalTime(std::optional<LocalTime> when);

#pragma once
// Calendar time in the local time zone (TZ, else the system's zone).

#include <chrono>
#include <optional>

namespace Platform {

struct LocalTime {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;  // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  // Local time minus UTC at that moment.
  long utcOffsetSeconds = 0;
};

// The local calendar time of `moment`; nothing when it is outside the calendar's range.
std::optional<LocalTime> ToLocalTime(std::chrono::system_clock::time_point moment);

}  // namespace Platform

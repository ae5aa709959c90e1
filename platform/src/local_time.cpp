#include "platform/local_time.h"

#include <ctime>

namespace Platform {

std::optional<LocalTime> ToLocalTime(std::chrono::system_clock::time_point moment) {
  // localtime_r does not promise to look at TZ again; tzset does.
  tzset();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
  std::tm fields{};
  if (localtime_r(&seconds, &fields) == nullptr) return std::nullopt;
  LocalTime local;
  local.year = fields.tm_year + 1900;
  local.month = fields.tm_mon + 1;
  local.day = fields.tm_mday;
  local.hour = fields.tm_hour;
  local.minute = fields.tm_min;
  local.second = fields.tm_sec;
  local.utcOffsetSeconds = fields.tm_gmtoff;
  return local;
}

}  // namespace Platform

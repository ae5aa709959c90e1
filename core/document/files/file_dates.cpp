#include "core/document/files/file_dates.h"

#include "platform/local_time.h"

namespace Core {

PDFDate LocalPDFDate(std::chrono::system_clock::time_point moment) {
  const std::optional<Platform::LocalTime> local = Platform::ToLocalTime(moment);
  if (!local) return PDFDate();
  Common::PdfDate value;
  value.year = local->year;
  value.month = local->month;
  value.day = local->day;
  value.hour = local->hour;
  value.minute = local->minute;
  value.second = local->second;
  value.utcOffsetMinutes = static_cast<std::int32_t>(local->utcOffsetSeconds / 60);
  return PDFDate(value);
}

}  // namespace Core

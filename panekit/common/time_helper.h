#pragma once
// ISO 8601 date-time texts as time values.

#include <boost/date_time/posix_time/ptime.hpp>

#include <string>

namespace Common {

class TimeHelper {
 public:
  // Always empty.
  static std::wstring LocalTime();
  // "2012-03-04T05:06:07", "20120304T050607" and either with a fraction after "." or ",": the time
  // as written, no zone conversion. Raises the date library's exceptions on a text that is no
  // valid date-time.
  static boost::posix_time::ptime UtcStringToPTime(const std::wstring& text);
};

}  // namespace Common

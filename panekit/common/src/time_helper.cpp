#include "panekit/common/time_helper.h"

#include <boost/date_time/posix_time/time_parsers.hpp>

#include <algorithm>

#include "panekit/common/string_helper.h"

namespace Common {

std::wstring TimeHelper::LocalTime() { return {}; }

boost::posix_time::ptime TimeHelper::UtcStringToPTime(const std::wstring& text) {
  std::string narrow = StringHelper::ToString(text, 0);
  std::erase_if(narrow, [](char c) { return c == '-' || c == ':'; });
  return boost::posix_time::from_iso_string(narrow);
}

}  // namespace Common

#include "tools/kelo-bench/report_json.h"

#include <cstdio>
#include <cstdlib>

#include "common/text_conversion.h"

namespace KeloBench {

Json Number(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return std::strtod(text, nullptr);
}

Json Box(const Math::Rectangle& r) {
  return Json::array({Number(r.left), Number(r.bottom), Number(r.right), Number(r.top)});
}

Json Text(const std::wstring& text) { return Common::WideToUtf8(text); }

std::string JsonLine(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace KeloBench

#include "common/curl/loader_base.h"

#include <algorithm>

namespace Common::Curl {

int LoaderBase::Percent(std::int64_t total, std::int64_t done) {
  if (total <= 0) return 0;
  return static_cast<int>(std::clamp(static_cast<double>(done) / static_cast<double>(total) * 100.0, 0.0, 100.0));
}

}  // namespace Common::Curl

#include "base/cache_keys.h"

#include <atomic>

namespace Graphics {

namespace {
std::atomic<std::int32_t> nextCacheKey{0};
// Initialised when the library is loaded, before any device can ask for a key.
const std::int32_t softwareCacheKey = NewCacheKey();
}  // namespace

std::int32_t NewCacheKey() { return nextCacheKey.fetch_add(1); }

std::int32_t GetSoftwareCacheKey() { return softwareCacheKey; }

}  // namespace Graphics

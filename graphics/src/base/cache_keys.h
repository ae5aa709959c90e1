#pragma once
// Cache keys name the owners of cache entries in a bitmap source's caches. A process-wide
// counter starting at 0 hands them out and never reuses one; the software back end owns the first
// key, taken when the library is loaded, and each hardware device takes the next one when its
// bitmap cache is created.

#include <cstdint>

namespace Graphics {

std::int32_t NewCacheKey();

// The software back end's key (0).
std::int32_t GetSoftwareCacheKey();

}  // namespace Graphics

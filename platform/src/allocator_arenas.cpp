/*
 * Sets glibc malloc's arena limit and mmap threshold through mallopt, refusing zero and
 * out-of-range values, and refusing every value where the constant is not defined.
 */
#include "platform/allocator_arenas.h"

#include <malloc.h>

#include <climits>

namespace Platform {

bool LimitAllocatorArenas(int count) {
  if (count < 1) return false;
#ifdef M_ARENA_MAX
  return mallopt(M_ARENA_MAX, count) == 1;
#else
  return false;
#endif
}

bool FixLargeBlockThreshold(std::size_t bytes) {
  if (bytes == 0 || bytes > static_cast<std::size_t>(INT_MAX)) return false;
#ifdef M_MMAP_THRESHOLD
  return mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes)) == 1;
#else
  return false;
#endif
}

}  // namespace Platform

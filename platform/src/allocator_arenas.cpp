#include "platform/allocator_arenas.h"

#include <malloc.h>

namespace Platform {

bool LimitAllocatorArenas(int count) {
  if (count < 1) return false;
#ifdef M_ARENA_MAX
  return mallopt(M_ARENA_MAX, count) == 1;
#else
  return false;
#endif
}

}  // namespace Platform

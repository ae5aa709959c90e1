#include "panekit/view/html_layout_init_guard.h"

#include <atomic>

namespace Panekit {

namespace {
std::atomic<int> activeStarts{0};
}

// The engine needs no global start-up of its own; the count lets holders and guards see it.
int HTMLayoutInit(ModuleHandle, bool start) {
  if (start) return ++activeStarts;
  int now = activeStarts.load();
  while (now > 0 && !activeStarts.compare_exchange_weak(now, now - 1)) {}
  return activeStarts.load();
}

int HTMLayoutActiveStarts() { return activeStarts.load(); }

HTMLayoutInitGuard::HTMLayoutInitGuard(ModuleHandle module) : module_(module) { HTMLayoutInit(module_, true); }

HTMLayoutInitGuard::~HTMLayoutInitGuard() { HTMLayoutInit(module_, false); }

}  // namespace Panekit

#pragma once
// The process's peak resident size in kilobytes, as the measuring commands print it (peak_kb=K).

#include <sys/resource.h>

namespace KeloBench {

inline long PeakKilobytes() {
  rusage usage{};
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

}  // namespace KeloBench

#pragma once
// The bounds of one thumbnailer run: the thumbnail services start one process per file and
// expect it to end. A file that takes too long or too much memory must not hold the service.
//  - Address space: lowered with setrlimit for the whole process; an allocation past it fails
//    (std::bad_alloc), which the drawing reports as a failure.
//  - Time: a wall-clock alarm; when it rings the process writes one error line and ends with
//    status 1 at once. It is stopped before the output is written, so an ended run never leaves a
//    file, whole or partial.

#include <cstdint>

namespace Peekpane {

class RunLimits {
 public:
  static constexpr std::uint64_t kAddressSpace = std::uint64_t{1} << 30;

  // False when the limit could not be set (the run goes on unbounded in memory).
  static bool LimitAddressSpace(std::uint64_t bytes);
  // `message` must outlive the run (it is written from the signal handler).
  static void StartTimeLimit(unsigned seconds, const char* message);
  static void StopTimeLimit();
};

}  // namespace Peekpane

#pragma once
// The programs kelo-bench hands a command to end when kelo-bench ends: a worker left running after
// its caller was killed would go on to replace the caller's target long after anyone waits for it.

namespace KeloBench {

// The environment variable through which kelo-bench tells its worker which process started it.
inline constexpr const char* kParentVariable = "KELO_BENCH_PARENT";

// Called by kelo-bench before it starts a worker: names this process as the worker's caller.
void NameThisProcessAsParent();

// Called first by a worker started so: it is killed when that process ends, and ends at once when
// that process ended before this call (the worker was already handed to another one). Nothing
// happens in a worker run by hand.
void EndWithParent();

}  // namespace KeloBench

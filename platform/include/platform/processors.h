#pragma once
// The processors the program may run on.

namespace Platform {

// How many processors the calling thread may be scheduled on (its affinity, which a parent such
// as taskset may have narrowed); the number of processors online when that cannot be told, and
// at least one.
unsigned UsableProcessorCount();

}  // namespace Platform

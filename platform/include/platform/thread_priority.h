#pragma once
// The scheduling priority of the calling thread.

namespace Platform {

// Gives the calling thread the lowest priority (the highest nice value), so that long background
// work does not slow the user interface. False when the system refuses.
bool SetLowestThreadPriority();

}  // namespace Platform

#pragma once
// Start-up and shut-down of the library. Startup and Shutdown are counted: the first Startup
// takes the requested parameters and prepares hardware drawing when asked and possible; later
// ones only report what is in effect; the last Shutdown releases it all.

#include <cstdint>

#include "graphics/enumerations.h"

namespace Graphics {

struct RuntimeParameters {
  RuntimeMode::Enum mode;
  // High-quality reduction of images.
  bool smoothImages;
};

// `effective` (may be null) receives the parameters in effect. Hardware drawing that cannot be
// prepared leaves the library in Software mode; only other failures (out of memory) raise.
void Startup(const RuntimeParameters& requested, RuntimeParameters* effective);
void Shutdown();

// The draws the hardware device has made since it was made: what tells a caller that a page went
// through the device and not through the software fall-back. 0 without a device.
std::uint64_t GetHardwareDrawCount();

}  // namespace Graphics

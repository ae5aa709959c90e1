#pragma once
// The server engine's interface on the session bus, as the engine exports it and the conversion
// service calls it. The engine refuses with the bus's standard error names.

#include <array>

#include "platform/bus_interface.h"

namespace Common::ServitorBus {

inline constexpr Platform::BusInterface kService{"org.kelo.Pdf5.Servitor", "/org/kelo/Pdf5/Servitor",
                                                 "org.kelo.Pdf5.Servitor"};

// A job's ConversionContext and its PostScript file: the job starts, its outcome told by the
// job's events.
inline constexpr Platform::BusMethod kPsToPdf{"PsToPdf", "ss", ""};
// A message shown to the user.
inline constexpr Platform::BusMethod kShowInfo{"ShowInfo", "s", ""};

inline constexpr std::array kMethods{kPsToPdf, kShowInfo};

}  // namespace Common::ServitorBus

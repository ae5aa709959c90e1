#pragma once
// The helper service's interface on the session bus, as the service exports it and the workspace
// program calls it. A refused request answers kFailed.

#include <array>

#include "platform/bus_interface.h"

namespace Common::AidwardenBus {

inline constexpr Platform::BusInterface kService{"org.kelo.Pdf5.Aidwarden", "/org/kelo/Pdf5/Aidwarden",
                                                 "org.kelo.Pdf5.PreviewerSwitcher1"};

// A PreviewerSwitcherContext: each previewer of the caller's session turned on or off.
inline constexpr Platform::BusMethod kSwitch{"Switch", "s", ""};

inline constexpr std::array kMethods{kSwitch};

inline constexpr char kFailed[] = "org.kelo.Pdf5.Error.Failed";

}  // namespace Common::AidwardenBus

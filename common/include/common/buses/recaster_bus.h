#pragma once
// The conversion service's interface on the session bus, as the service exports it and its
// clients (the add-ins, the workspace program's route, the previewers) call it. Records travel as
// their archive text (common/conversion). A job past the queue's bound is refused as kQueueFull,
// every other refusal as kFailed.

#include <array>

#include "platform/bus_interface.h"

namespace Common::RecasterBus {

inline constexpr Platform::BusInterface kService{"org.kelo.Pdf5.Recaster", "/org/kelo/Pdf5/Recaster",
                                                 "org.kelo.Pdf5.Conversion1"};

// A job's ConversionContext: queued before its document is printed.
inline constexpr Platform::BusMethod kAddJob{"AddJob", "s", ""};
// A job's ConversionContext: that job withdrawn, or the oldest one when the text names none.
inline constexpr Platform::BusMethod kDeleteJob{"DeleteJob", "s", ""};
// A ClientSettings request in, the stored ClientSettings out.
inline constexpr Platform::BusMethod kLoadClientSettings{"LoadClientSettings", "s", "s"};
inline constexpr Platform::BusMethod kSaveClientSettings{"SaveClientSettings", "s", ""};
// The workspace program's arguments, any number of texts, then the caller's session id. No
// signature says so; introspection shows those of a previewer's start.
inline constexpr Platform::BusMethod kStartMainAppForPreviewer{"StartMainAppForPreviewer", "sssssx", ""};
// The browser's print setting and the caller's session id.
inline constexpr Platform::BusMethod kSetAlwaysUseDefaultPrinter{"SetAlwaysUseDefaultPrinter", "bx", ""};

inline constexpr std::array kMethods{kAddJob,
                                     kDeleteJob,
                                     kLoadClientSettings,
                                     kSaveClientSettings,
                                     kStartMainAppForPreviewer,
                                     kSetAlwaysUseDefaultPrinter};

inline constexpr char kFailed[] = "org.kelo.Pdf5.Error.Failed";
inline constexpr char kQueueFull[] = "org.kelo.Pdf5.Error.QueueFull";

}  // namespace Common::RecasterBus

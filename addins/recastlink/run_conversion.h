#pragma once
// One conversion job from queueing to its outcome: queue the job with the service, print, then
// withdraw it when printing failed, or wait for the server engine's success or failure event.

#include <chrono>

#include "common/conversion/conversion_context.h"
#include "common/conversion/conversion_interfaces.h"

namespace RecasterLib {

// True when the job was queued and printed and, when waited for, the success event was set
// within `waitLimit`. A wait that times out answers false and leaves the job with the service.
// An empty print function fails before anything is queued.
bool RunConversion(const Common::Conversion::ConversionContext& job, const Common::Conversion::PrintFunction& print,
                   bool waitForResult, bool synchronous, std::chrono::milliseconds waitLimit);

}  // namespace RecasterLib

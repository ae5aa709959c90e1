#pragma once
// The colour profiles of the device colour spaces DeviceGray, DeviceRGB and DeviceCMYK.

#include <memory>

namespace Core {

class IccProfile;

// Each is built once, on first use from any thread, and kept for the life of the process. A
// profile whose source is missing holds no handle.
const std::shared_ptr<IccProfile>& DefaultGrayProfile();
const std::shared_ptr<IccProfile>& DefaultRgbProfile();
const std::shared_ptr<IccProfile>& DefaultCmykProfile();

}  // namespace Core

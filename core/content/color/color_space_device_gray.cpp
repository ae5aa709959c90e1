#include "core/content/color/color_space_device_gray.h"

#include "core/content/color/default_profiles.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

const std::shared_ptr<ColorSpaceDeviceGray>& ColorSpaceDeviceGray::Instance() {
  static const std::shared_ptr<ColorSpaceDeviceGray> instance = [] {
    auto made = std::make_shared<ColorSpaceDeviceGray>();
    made->MarkProcessWide();
    return made;
  }();
  return instance;
}

std::shared_ptr<IccProfile> ColorSpaceDeviceGray::GetProfile() const { return DefaultGrayProfile(); }

std::unique_ptr<PDFObject> ColorSpaceDeviceGray::DoSave(Repository* /*repository*/) {
  return std::make_unique<PDFObjectName>("DeviceGray");
}

std::vector<float> ColorSpaceDeviceGray::GetDefaultColor() const { return {0.0f}; }
}  // namespace Core

/*
 * Supplies the shared DeviceCMYK space, its profile, its saved name and its starting colour;
 * conversion is inherited.
 */
#include "core/content/color/color_space_device_cmyk.h"

#include "core/content/color/default_profiles.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

const std::shared_ptr<ColorSpaceDeviceCmyk>& ColorSpaceDeviceCmyk::Instance() {
  static const std::shared_ptr<ColorSpaceDeviceCmyk> instance = [] {
    auto made = std::make_shared<ColorSpaceDeviceCmyk>();
    made->MarkProcessWide();
    return made;
  }();
  return instance;
}

std::shared_ptr<IccProfile> ColorSpaceDeviceCmyk::GetProfile() const { return DefaultCmykProfile(); }

std::unique_ptr<PDFObject> ColorSpaceDeviceCmyk::DoSave(Repository* /*repository*/) {
  return std::make_unique<PDFObjectName>("DeviceCMYK");
}

// Full black ink; the inherited range minimums would be 0, 0, 0, 0, which is no ink and so white.
std::vector<float> ColorSpaceDeviceCmyk::GetDefaultColor() const { return {0.0f, 0.0f, 0.0f, 1.0f}; }
}  // namespace Core

#pragma once
// The DeviceGray family: one component, converted through the core's default gray profile. One
// process-wide instance serves every document; a JPEG 2000 image may make a private one. Levels go
// to RGB through a table of what that profile's transform gives, without Little CMS.

#include <memory>

#include "core/content/color/color_space.h"

namespace Core {

class ColorSpaceDeviceGray : public ColorSpace {
 public:
  ColorSpaceDeviceGray() = default;
  static const std::shared_ptr<ColorSpaceDeviceGray>& Instance();

  std::int32_t GetFamily() const override { return ECSF_DeviceGray; }
  std::int32_t GetComponentCount() const override { return 1; }
  std::shared_ptr<IccProfile> GetProfile() const override;
  std::vector<float> GetDefaultColor() const override;
  // Each level to the neutral RGB that Little CMS makes of it through the default gray profile, at
  // every intent alike (the transform from it depends on no intent).
  void ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const override;

 protected:
  // Single colours read the same table.
  void ColorToRGB(const std::uint8_t* in, std::int32_t intent, std::uint8_t* out) const override;
  // The name "DeviceGray", at every call.
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
};

}  // namespace Core

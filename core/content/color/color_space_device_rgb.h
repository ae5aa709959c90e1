#pragma once
// The DeviceRGB family: three components, converted directly (its profile is the RGB side of every
// other space's transforms). One
// process-wide instance serves every document; a JPEG 2000 image may make a private one.

#include <memory>
#include <span>

#include "core/content/color/color_space.h"

namespace Core {

class ColorSpaceDeviceRgb : public ColorSpace {
 public:
  ColorSpaceDeviceRgb() = default;
  static const std::shared_ptr<ColorSpaceDeviceRgb>& Instance();

  std::int32_t GetFamily() const override { return ECSF_DeviceRGB; }
  std::int32_t GetComponentCount() const override { return 3; }
  std::shared_ptr<IccProfile> GetProfile() const override;
  std::vector<float> GetDefaultColor() const override;
  // Direct: no transform, the intent is ignored.
  std::uint32_t ConvertToRGB(std::span<const float> components, std::int32_t intent,
                             IccEvaluation evaluation) const override;
  std::vector<float> ConvertFromRGB(std::uint32_t rgb, std::int32_t intent, IccEvaluation evaluation) const override;
  void ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const override;
  void FromRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t intent, std::uint8_t* out) const override;

 protected:
  // The name "DeviceRGB", at every call.
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
};

}  // namespace Core

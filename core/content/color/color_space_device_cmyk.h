#pragma once
// The DeviceCMYK family: four components, converted through the core's default CMYK profile. One
// process-wide instance serves every document; a JPEG 2000 image may make a private one.

#include <memory>

#include "core/content/color/color_space.h"

namespace Core {

class ColorSpaceDeviceCmyk : public ColorSpace {
 public:
  ColorSpaceDeviceCmyk() = default;
  static const std::shared_ptr<ColorSpaceDeviceCmyk>& Instance();

  std::int32_t GetFamily() const override { return ECSF_DeviceCMYK; }
  std::int32_t GetComponentCount() const override { return 4; }
  std::shared_ptr<IccProfile> GetProfile() const override;
  std::vector<float> GetDefaultColor() const override;

 protected:
  // The name "DeviceCMYK", at every call.
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
};

}  // namespace Core
